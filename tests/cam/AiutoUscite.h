#pragma once
// A run record filled by hand, with every file that a processed step may write
// opened under a name of its own in the test's folder, and the lines read back.
#include <map>
#include <string>
#include <vector>

#include "cam/AiutoCamma.h"
#include "cam/ModPrincipale.h"
#include "platform/runtime/FileTesto.h"

namespace prova {

class ProvaUscite : public ProvaCamma {
protected:
    // Opens the named files of the record (the second roller's only when asked).
    void Apri(ModPrincipale::ContestoCalcolo& c, bool dueRulli = false) {
        runtime::ChiudiTuttiIFile();
        nomi_.clear();
        auto apri = [&](const std::string& nome, int& numero) {
            numero = runtime::NumeroFileLibero();
            runtime::ApriFile(numero, Percorso(nome), runtime::ModoFile::Scrittura);
            nomi_.push_back(nome);
        };
        apri("nc", c.NumFileNC);
        apri("sup", c.NumFileNCSup);
        apri("inf", c.NumFileNCInf);
        apri("dxf", c.NumFileCentraleDxf);
        apri("svil", c.NumFileCentraleDxfSvil);
        apri("ug", c.NumFileUG);
        apri("lineare", c.NumFilePuntiLineare);
        apri("int", c.FileCurvaInt);
        apri("mid", c.FileCurvaMid);
        apri("est", c.FileCurvaEst);
        apri("asse", c.FileCurvaAsse);
        apri("p1", c.FileProfilo1);
        apri("p2", c.FileProfilo2);
        apri("p3", c.FileProfilo3);
        apri("p4", c.FileProfilo4);
        apri("ris", c.FileRealeIntSup);
        apri("rii", c.FileRealeIntInf);
        apri("res", c.FileRealeEstSup);
        apri("rei", c.FileRealeEstInf);
        c.FileRullo2Profilo1 = 0;
        if (!dueRulli) return;
        apri("2p1", c.FileRullo2Profilo1);
        apri("2p2", c.FileRullo2Profilo2);
        apri("2p3", c.FileRullo2Profilo3);
        apri("2p4", c.FileRullo2Profilo4);
        apri("2ris", c.FileRullo2RealeIntSup);
        apri("2rii", c.FileRullo2RealeIntInf);
        apri("2res", c.FileRullo2RealeEstSup);
        apri("2rei", c.FileRullo2RealeEstInf);
    }
    // The lines of an opened file (every file is closed first).
    std::vector<std::string> Linee(const std::string& nome) {
        runtime::ChiudiTuttiIFile();
        std::vector<std::string> linee;
        const std::string testo = LeggiFile(Percorso(nome));
        std::size_t inizio = 0, fine;
        while ((fine = testo.find("\r\n", inizio)) != std::string::npos) {
            linee.push_back(testo.substr(inizio, fine - inizio));
            inizio = fine + 2;
        }
        EXPECT_EQ(inizio, testo.size()) << nome << ": a line without CR LF";
        return linee;
    }
    const std::vector<std::string>& Nomi() const { return nomi_; }

private:
    std::vector<std::string> nomi_;
};

} // namespace prova
