#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace holdout {

class GeneralScr;

// A label that counts up from 0 to TargetNumber in timed steps, through the template Text: "%N%N"
// stands for the number and, with IsLang, "lang" for the language text "val" + LangIndex. The
// victory, failure and pause windows count kills and diamonds with it.
class CounterScr : public engine::Behaviour {
public:
    float TargetNumber = 100;
    float CurrentNumber = 0;
    float FirstStartTime = 1;
    float MaxTime = 3;
    float DeltaTime = 0.1f;
    float IncreaseNumber = 1;
    std::string Text = "%N%N";
    std::string Text2;
    bool IsLang = false;
    int LangIndex = 0;
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;
    void TimeTick();
    // Takes the language text again (the player chose another language) and shows it.
    void Relabel();

private:
    void Show(int number);
    void TakeLanguageText();
};

} // namespace holdout
