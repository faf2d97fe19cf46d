#pragma once
// A process-wide table of things kept under a name that compares without regard
// to case (class names of automation objects), safe from any thread. Internal to
// the os module: the running-object registry and the creatable classes use it.
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/runtime/Stringhe.h"

namespace os::dettaglio {

template <class T>
class RegistroPerNome {
public:
    // Registers (or replaces) what the name stands for.
    void Registra(const std::string& nome, T valore) {
        std::lock_guard<std::mutex> blocco(guardia_);
        voci_[runtime::Maiuscolo(nome)] = std::move(valore);
    }
    void Revoca(const std::string& nome) {
        std::lock_guard<std::mutex> blocco(guardia_);
        voci_.erase(runtime::Maiuscolo(nome));
    }
    bool Presente(const std::string& nome) const {
        std::lock_guard<std::mutex> blocco(guardia_);
        return voci_.count(runtime::Maiuscolo(nome)) != 0;
    }
    // A copy of what the name stands for, taken under the lock; none when unregistered.
    std::optional<T> Trova(const std::string& nome) const {
        std::lock_guard<std::mutex> blocco(guardia_);
        auto it = voci_.find(runtime::Maiuscolo(nome));
        if (it == voci_.end()) return std::nullopt;
        return it->second;
    }

private:
    mutable std::mutex guardia_;
    std::map<std::string, T> voci_;  // keyed by the name in capitals
};

} // namespace os::dettaglio
