#pragma once

#include <string>

namespace holdout {

// One scripted action: on the object _Object ("Self", "Parent" or a scene object's name), the
// behaviour named __Script runs its operation ___Method with the text ____Parametr.
struct ExecuteStruct {
    static constexpr bool kReflectedRecord = true;

    std::string _Object;
    std::string __Script;
    std::string ___Method;
    std::string ____Parametr;

    ExecuteStruct() = default;
    ExecuteStruct(std::string Object0, std::string Script0, std::string Method0, std::string Parametr0)
        : _Object(std::move(Object0)), __Script(std::move(Script0)), ___Method(std::move(Method0)),
          ____Parametr(std::move(Parametr0)) {}
};

} // namespace holdout
