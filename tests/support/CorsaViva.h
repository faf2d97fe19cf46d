#pragma once
// A run of outputs that is still running: in a process of its own (with spazio,
// pid 1 of a pid namespace of its own, with its own /proc), it sets its outputs
// aside under their hidden names and holds them until told to go on; then it
// confirms, and its process ends with status 0 where every output then holds its
// text, 1 where any does not.
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/runtime/FileTesto.h"
#include "platform/runtime/UsciteInSospeso.h"
#include "support/Segnale.h"
#include "support/SpazioDiProcessi.h"

namespace prova {

class CorsaViva {
public:
    CorsaViva(std::vector<std::string> uscite, std::string testo, bool spazio)
        : uscite_(std::move(uscite)), testo_(std::move(testo)) {
        auto lavoro = [this] { return Lavora(); };
        if (spazio) processo_ = AvviaInUnAltroSpazio(lavoro);
        else if ((processo_ = fork()) == 0) _exit(lavoro());
        // Only the run writes here: a run that never began ends the wait.
        ::close(pronta_.fd[1]);
        pronta_.fd[1] = -1;
        pronto_ = processo_ > 0 && pronta_.Attendi();
        if (!pronto_ && processo_ > 0) stato_ = StatoDellAltroSpazio(processo_);
    }
    ~CorsaViva() {
        if (pronto_) Finisci();
    }
    CorsaViva(const CorsaViva&) = delete;
    CorsaViva& operator=(const CorsaViva&) = delete;

    // True once the outputs are set aside; false where the run never began
    // (Rifiutata: the system refuses a pid namespace).
    bool Pronta() const { return pronto_; }
    bool Rifiutata() const { return stato_ == SpazioRifiutato; }
    // Lets the run confirm; the status its process ends with.
    int Finisci() {
        if (pronto_) {
            pronto_ = false;
            avanti_.Dai();
            stato_ = StatoDellAltroSpazio(processo_);
        }
        return stato_;
    }

private:
    int Lavora() const {
        try {
            runtime::CorsaUscite corsa;
            for (const std::string& uscita : uscite_) {
                runtime::ApriFile(7, uscita, runtime::ModoFile::Scrittura);
                runtime::StampaTesto(7, testo_);
                runtime::ChiudiFile(7);
            }
            pronta_.Dai();
            avanti_.Attendi();
            corsa.Conferma();
            for (const std::string& uscita : uscite_) {
                std::ifstream in(uscita, std::ios::binary);
                if (std::string(std::istreambuf_iterator<char>(in), {}) != testo_) return 1;
            }
            return 0;
        } catch (...) {
            return 1;
        }
    }

    std::vector<std::string> uscite_;
    std::string testo_;
    Segnale pronta_, avanti_;
    pid_t processo_ = -1;
    bool pronto_ = false;
    int stato_ = -1;
};

} // namespace prova
