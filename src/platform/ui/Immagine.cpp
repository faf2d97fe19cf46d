// LoadPicture: GIF files (the illustrations of the dialogs) decoded to a
// bitmap. Only the first image of the file is taken.
#include <fstream>
#include <iterator>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/UsciteInSospeso.h"
#include "platform/ui/PictureBox.h"

namespace ui {
namespace {

// Raises error 481 with the file's path and never returns, so every malformed-file case below
// leaves the decoder here.
[[noreturn]] void Invalida(const std::string& percorso) {
    runtime::Solleva(481, "Invalid picture (" + percorso + ")");
}

// Reads GIF fields in file order, moving pos forward. Any read past the end of dati raises
// Invalida, so a truncated file never reads outside the string. It holds references, so dati and
// percorso must outlive it.
struct Lettore {
    const std::string& dati;
    const std::string& percorso;
    std::size_t pos = 0;
    unsigned Byte() {
        if (pos >= dati.size()) Invalida(percorso);
        return static_cast<unsigned char>(dati[pos++]);
    }
    // Little-endian 16-bit value: the bytes 0x40 0x01 give 0x0140 = 320.
    unsigned Parola() {
        unsigned a = Byte();
        return a | (Byte() << 8);
    }
    std::vector<std::uint32_t> Tavolozza(unsigned flag) {
        // The low three bits of the flag give the palette size 2^(n+1): bits 7 give 256 entries,
        // bits 0 give 2. Each entry is three bytes, red, green and blue, stored as opaque ARGB
        // with alpha 0xFF.
        std::vector<std::uint32_t> t(std::size_t{1} << ((flag & 7) + 1));
        for (auto& c : t) {
            unsigned r = Byte(), g = Byte(), b = Byte();
            c = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
        return t;
    }
    // The data sub-blocks up to the empty one, joined.
    std::string Blocchi() {
        std::string s;
        // Each sub-block starts with its length byte, and a zero length ends the sequence. The
        // declared length is checked against what is left before copying.
        for (unsigned n = Byte(); n != 0; n = Byte()) {
            if (pos + n > dati.size()) Invalida(percorso);
            s.append(dati, pos, n);
            pos += n;
        }
        return s;
    }
};

// LZW codes of a GIF image to colour indices.
std::vector<unsigned char> Decomprimi(const std::string& dati, unsigned minimo, std::size_t attesi,
                                      const std::string& percorso) {
    // The code size must be 2..8. For example, minimo 2 makes 4 the clear code and 5 the end code;
    // the first free code is then 6, and codes start 3 bits wide.
    if (minimo < 2 || minimo > 8) Invalida(percorso);
    const unsigned pulisci = 1u << minimo, fine = pulisci + 1;
    // The tables hold 4096 entries, the 12-bit code limit: for each code, its prefix code, its
    // last byte and the first byte of its string. Codes below pulisci stand for themselves.
    std::vector<std::uint16_t> prefisso(4096);
    std::vector<unsigned char> suffisso(4096), primo(4096);
    std::vector<unsigned char> uscita;
    uscita.reserve(attesi);
    std::vector<unsigned char> pila;
    unsigned ampiezza = minimo + 1, prossimo = fine + 1;
    int precedente = -1;
    for (unsigned i = 0; i < pulisci; ++i) {
        suffisso[i] = static_cast<unsigned char>(i);
        primo[i] = static_cast<unsigned char>(i);
    }
    std::size_t bit = 0;
    const std::size_t bitTotali = dati.size() * 8;
    // Codes are packed least-significant bit first across byte boundaries. Decoding stops when too
    // few bits remain for a code or once w*h indices are out.
    while (bit + ampiezza <= bitTotali && uscita.size() < attesi) {
        unsigned codice = 0;
        for (unsigned k = 0; k < ampiezza; ++k, ++bit)
            codice |= ((static_cast<unsigned char>(dati[bit / 8]) >> (bit % 8)) & 1u) << k;
        // The clear code resets the code width and forgets every dictionary entry.
        if (codice == pulisci) {
            ampiezza = minimo + 1;
            prossimo = fine + 1;
            precedente = -1;
            continue;
        }
        if (codice == fine) break;
        // The first code after a clear must be a plain index. It is emitted as is and adds no
        // entry.
        if (precedente < 0) {
            if (codice >= pulisci) Invalida(percorso);
            uscita.push_back(static_cast<unsigned char>(codice));
            precedente = static_cast<int>(codice);
            continue;
        }
        unsigned c = codice;
        pila.clear();
        // A code equal to the next free one is the string of the previous code plus that string's
        // first byte. A code beyond it cannot be decoded.
        if (codice >= prossimo) {
            if (codice > prossimo) Invalida(percorso);
            pila.push_back(primo[static_cast<unsigned>(precedente)]);
            c = static_cast<unsigned>(precedente);
        }
        // Walks the prefix chain back to a plain index, collecting the bytes in reverse. The
        // reversed insert below then puts them in order.
        while (c > fine) {
            pila.push_back(suffisso[c]);
            c = prefisso[c];
        }
        pila.push_back(static_cast<unsigned char>(c));
        uscita.insert(uscita.end(), pila.rbegin(), pila.rend());
        // The new entry is the previous string plus the first byte of this one; pila.back() is
        // that first byte. The width grows when the next code reaches 2^width, up to 12 bits.
        // After code 4095 no entries are added until a clear code arrives.
        if (prossimo < 4096) {
            prefisso[prossimo] = static_cast<std::uint16_t>(precedente);
            suffisso[prossimo] = pila.back();
            primo[prossimo] = primo[static_cast<unsigned>(precedente)];
            ++prossimo;
            if (prossimo == (1u << ampiezza) && ampiezza < 12) ++ampiezza;
        }
        precedente = static_cast<int>(codice);
    }
    // Trims the extra bytes of a string that ran past w*h, and pads short data with index 0.
    uscita.resize(attesi, 0);
    return uscita;
}

} // namespace

std::shared_ptr<const Immagine> LoadPicture(const std::string& percorso) {
    // An empty path means no picture, given as nullptr.
    if (percorso.empty()) return nullptr;
    // A picture the running command has just written is read as it wrote it.
    std::ifstream f(runtime::PercorsoDaLeggere(percorso), std::ios::binary);
    if (!f) runtime::Solleva(runtime::ErrFileNonTrovato, "File not found (" + percorso + ")");
    std::string dati((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return ImmagineDaGif(dati, percorso);
}

std::shared_ptr<const Immagine> ImmagineDaGif(const std::string& dati, const std::string& percorso) {
    // compare returns nonzero on data shorter than six bytes, so short input fails the signature
    // check too. Reading then starts just past the signature.
    if (dati.compare(0, 6, "GIF87a") != 0 && dati.compare(0, 6, "GIF89a") != 0) Invalida(percorso);
    Lettore l{dati, percorso, 6};
    auto im = std::make_shared<Immagine>();
    // The logical screen size becomes the bitmap size.
    im->larghezzaPx = static_cast<int>(l.Parola());
    im->altezzaPx = static_cast<int>(l.Parola());
    unsigned flag = l.Byte();
    l.Byte(); // background colour index: the box's own colour shows instead
    // The pixel aspect ratio byte, unused.
    l.Byte();
    if (im->larghezzaPx == 0 || im->altezzaPx == 0) Invalida(percorso);
    std::vector<std::uint32_t> globale;
    if (flag & 0x80) globale = l.Tavolozza(flag);
    // Every pixel starts as 0, alpha included, so anything the image does not cover stays
    // transparent.
    im->pixel.assign(static_cast<std::size_t>(im->larghezzaPx) * im->altezzaPx, 0);
    int trasparente = -1;
    for (;;) {
        // Extensions (0x21) are read and skipped until the first image descriptor (0x2C). Reaching
        // the trailer (0x3B) first means the file holds no image.
        unsigned tipo = l.Byte();
        if (tipo == 0x3B) Invalida(percorso); // no image at all
        if (tipo == 0x21) {
            unsigned etichetta = l.Byte();
            std::string b = l.Blocchi();
            // A graphic control extension with bit 0 set names the transparent index in its fourth
            // byte. The last such extension before the image wins.
            if (etichetta == 0xF9 && b.size() >= 4 && (b[0] & 1)) trasparente = static_cast<unsigned char>(b[3]);
            continue;
        }
        if (tipo != 0x2C) Invalida(percorso);
        int x0 = static_cast<int>(l.Parola()), y0 = static_cast<int>(l.Parola());
        int w = static_cast<int>(l.Parola()), h = static_cast<int>(l.Parola());
        unsigned flagImmagine = l.Byte();
        // A local palette replaces the global one. When neither exists, the file is rejected.
        std::vector<std::uint32_t> tavolozza = (flagImmagine & 0x80) ? l.Tavolozza(flagImmagine) : globale;
        if (tavolozza.empty()) Invalida(percorso);
        unsigned minimo = l.Byte();
        std::vector<unsigned char> indici =
            Decomprimi(l.Blocchi(), minimo, static_cast<std::size_t>(w) * static_cast<std::size_t>(h), percorso);
        // Interlaced rows come in four passes.
        std::vector<int> righe;
        // Interlacing: decoded row r goes to righe[r]. For h = 5 the passes give 0, then 4, then
        // 2, then 1 and 3.
        if (flagImmagine & 0x40) {
            const int inizio[] = {0, 4, 2, 1}, passo[] = {8, 8, 4, 2};
            for (int p = 0; p < 4; ++p)
                for (int y = inizio[p]; y < h; y += passo[p]) righe.push_back(y);
        } else {
            for (int y = 0; y < h; ++y) righe.push_back(y);
        }
        for (int r = 0; r < h; ++r) {
            int y = y0 + righe[static_cast<std::size_t>(r)];
            for (int x = 0; x < w; ++x) {
                unsigned i = indici[static_cast<std::size_t>(r) * w + x];
                int px = x0 + x;
                // Pixels past the logical screen, with the transparent index, or outside the
                // palette leave the bitmap's 0.
                if (px >= im->larghezzaPx || y >= im->altezzaPx || static_cast<int>(i) == trasparente) continue;
                if (i >= tavolozza.size()) continue;
                im->pixel[static_cast<std::size_t>(y) * im->larghezzaPx + px] = tavolozza[i];
            }
        }
        // Only the first image is taken; later blocks are never read.
        return im;
    }
}

} // namespace ui
