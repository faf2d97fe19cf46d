#pragma once
// Small helpers of the toolkit's tests: the error number an action raises, the
// stroked lines of an SVG, a pixel of a PNG read back with cairo.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/ErroreRuntime.h"
#include "support/NumeroErrore.h"

namespace prova {

// Every stroked path of an SVG as "width r%,g%,b% d".
inline std::vector<std::string> TrattiSvg(const std::string& svg) {
    auto tra = [](const std::string& testo, const std::string& prima, const std::string& dopo) {
        std::size_t i = testo.find(prima);
        if (i == std::string::npos) return std::string();
        i += prima.size();
        return testo.substr(i, testo.find(dopo, i) - i);
    };
    std::vector<std::string> tratti;
    for (std::size_t i = svg.find("<path"); i != std::string::npos; i = svg.find("<path", i + 1)) {
        std::string elemento = svg.substr(i, svg.find("/>", i) - i);
        if (elemento.find("stroke-width:") == std::string::npos) continue;
        tratti.push_back(tra(elemento, "stroke-width:", ";") + " " + tra(elemento, "stroke:rgb(", ")") + " " +
                         tra(elemento, " d=\"", "\""));
    }
    return tratti;
}

// A PNG file read back with cairo: its size and its pixels as 0xRRGGBB.
class Png {
public:
    explicit Png(const std::string& percorso) : s_(cairo_image_surface_create_from_png(percorso.c_str())) {
        cairo_surface_flush(s_);
    }
    ~Png() { cairo_surface_destroy(s_); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
    bool Aperto() const { return cairo_surface_status(s_) == CAIRO_STATUS_SUCCESS; }
    int Larghezza() const { return cairo_image_surface_get_width(s_); }
    int Altezza() const { return cairo_image_surface_get_height(s_); }
    std::uint32_t Pixel(int x, int y) const {
        const unsigned char* riga = cairo_image_surface_get_data(s_) + y * cairo_image_surface_get_stride(s_);
        return reinterpret_cast<const std::uint32_t*>(riga)[x] & 0xFFFFFF;
    }

private:
    cairo_surface_t* s_;
};

} // namespace prova
