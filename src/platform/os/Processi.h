#pragma once
// The processes of the system, as the host-process guard and the process counts
// see them: the real list read from /proc, or a list of a test's own.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace os {

struct Processo {
    int pid = 0;
    // The executable's file name ("rotavia", "sleep"); for a process whose
    // executable cannot be read (another user's), the kernel's short name.
    std::string nome;
    // The command line, argument by argument; none when the system gives none
    // (a program that is starting, before the kernel fills in its arguments).
    std::optional<std::vector<std::string>> argomenti;
    unsigned uid = 0;                  // the user the process runs as
    unsigned long long avvio = 0;      // start time, to tell a reused pid apart
};

class ElencoProcessi {
public:
    virtual ~ElencoProcessi() = default;
    // The running processes; raises ErroreRuntime when the list cannot be read.
    virtual std::vector<Processo> Processi() = 0;
    // Asks the process to end. True when it was asked or has ended already; false
    // when it is not the process described any more or the request is refused.
    virtual bool Termina(const Processo& p) = 0;
    virtual int ProcessoCorrente() = 0;
    virtual unsigned UtenteCorrente() = 0;
};

// The list the system's code uses: /proc unless a test installed another.
ElencoProcessi& ElencoProcessiCorrente();
void ImpostaElencoProcessi(std::shared_ptr<ElencoProcessi> elenco);

// The process list of this machine.
class ElencoProcessiProc : public ElencoProcessi {
public:
    std::vector<Processo> Processi() override;
    bool Termina(const Processo& p) override;
    int ProcessoCorrente() override;
    unsigned UtenteCorrente() override;
};

// A list of a test's own: the processes it holds, the ones asked to end (and
// removed from the list), and a switch that makes reading the list fail.
class ElencoProcessiDiProva : public ElencoProcessi {
public:
    std::vector<Processo> Processi() override;
    bool Termina(const Processo& p) override;
    int ProcessoCorrente() override { return corrente; }
    unsigned UtenteCorrente() override { return utente; }

    std::vector<Processo> processi;
    std::vector<int> terminati;
    int corrente = 1;
    unsigned utente = 1000;
    bool elencoGuasto = false;          // Processi() raises
    std::vector<int> rifiutaTermina;    // Termina answers false for these pids
};

// Installs a test list for the life of a test and restores the previous one.
class ProcessiDiProva {
public:
    ProcessiDiProva();
    ~ProcessiDiProva();
    ElencoProcessiDiProva& operator*() { return *elenco_; }
    ElencoProcessiDiProva* operator->() { return elenco_.get(); }
private:
    std::shared_ptr<ElencoProcessiDiProva> elenco_;
    std::shared_ptr<ElencoProcessi> precedente_;
};

} // namespace os
