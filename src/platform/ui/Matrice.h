#pragma once
// Control arrays: elements named by one name and told apart by an index.
// Elements made with the form are there from the start; others are loaded at
// run time (Load) and take the properties of the array's first element, hidden.
// One set of handlers serves every element: Collega runs a hook on every
// element, those loaded later included, so a handler can be bound with its index.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <vector>
#include <string>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/ui/Form.h"

namespace ui {

template <class T>
class Matrice {
public:
    // The elements of the given indices, on the form or in a container control.
    Matrice(Form& form, std::string nome, std::initializer_list<int> indici) : nome_(std::move(nome)) {
        for (int i : indici) elementi_[i] = std::make_unique<T>(form, nome_, i);
    }
    Matrice(Controllo& contenitore, std::string nome, std::initializer_list<int> indici) : nome_(std::move(nome)) {
        for (int i : indici) elementi_[i] = std::make_unique<T>(contenitore, nome_, i);
    }
    // The elements first .. last.
    Matrice(Form& form, std::string nome, int primo, int ultimo) : nome_(std::move(nome)) {
        for (int i = primo; i <= ultimo; ++i) elementi_[i] = std::make_unique<T>(form, nome_, i);
    }
    Matrice(Controllo& contenitore, std::string nome, int primo, int ultimo) : nome_(std::move(nome)) {
        for (int i = primo; i <= ultimo; ++i) elementi_[i] = std::make_unique<T>(contenitore, nome_, i);
    }
    Matrice(const Matrice&) = delete;
    Matrice& operator=(const Matrice&) = delete;

    const std::string& Name() const { return nome_; }

    // Element i; error 340 when it does not exist.
    T& operator()(int i) const {
        auto it = elementi_.find(i);
        if (it == elementi_.end())
            runtime::Solleva(340, "Control array element '" + std::to_string(i) + "' doesn't exist (" + nome_ + ")");
        return *it->second;
    }
    bool Esiste(int i) const { return elementi_.count(i) != 0; }
    int Count() const { return static_cast<int>(elementi_.size()); }
    int LBound() const { return elementi_.empty() ? 0 : elementi_.begin()->first; }
    int UBound() const { return elementi_.empty() ? 0 : elementi_.rbegin()->first; }

    // Loads element i at run time, beside the first element and like it but
    // hidden. Error 360 when it is already loaded.
    T& Load(int i) {
        if (Esiste(i)) runtime::Solleva(360, "Object already loaded (" + nome_ + "(" + std::to_string(i) + "))");
        if (elementi_.empty()) runtime::Solleva(340, "Control array element doesn't exist (" + nome_ + ")");
        T& modello = *elementi_.begin()->second;
        std::unique_ptr<T> nuovo = modello.Container()
                                       ? std::make_unique<T>(*modello.Container(), nome_, i)
                                       : std::make_unique<T>(modello.Parent(), nome_, i);
        nuovo->CopiaDa(modello);
        nuovo->SetVisible(false);
        caricati_.insert(i);
        T& e = *nuovo;
        elementi_[i] = std::move(nuovo);
        for (auto& aggancio : agganci_) aggancio(e);
        return e;
    }
    // Unloads an element loaded at run time; error 362 for one made with the form.
    void Unload(int i) {
        (void)(*this)(i);
        if (!caricati_.count(i))
            runtime::Solleva(362, "Can't unload controls created at design time (" + nome_ + ")");
        caricati_.erase(i);
        elementi_.erase(i);
    }

    // Runs aggancio on every element now and on every element loaded later.
    void Collega(std::function<void(T&)> aggancio) {
        for (auto& [i, e] : elementi_) aggancio(*e);
        agganci_.push_back(std::move(aggancio));
    }

    // The elements in index order.
    template <class F>
    void PerOgni(F&& f) const {
        for (auto& [i, e] : elementi_) f(*e);
    }

private:
    std::string nome_;
    std::map<int, std::unique_ptr<T>> elementi_;
    std::set<int> caricati_;
    std::vector<std::function<void(T&)>> agganci_;
};

} // namespace ui
