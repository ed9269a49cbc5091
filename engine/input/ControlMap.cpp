#include "engine/input/ControlMap.h"

#include "engine/input/KeyCodes.h"

namespace engine {

ControlMap ControlMap::Defaults() {
    ControlMap m;
    m.players[0] = {
        {key::Letter('A')}, {key::Letter('D')}, {key::Letter('W')}, {key::Letter('S')}, {key::Letter('E')}};
    m.players[1] = {{key::Left}, {key::Right}, {key::Up}, {key::Down}, {key::Enter}};
    m.players[2] = {
        {key::Letter('J')}, {key::Letter('L')}, {key::Letter('I')}, {key::Letter('K')}, {key::Letter('O')}};
    m.players[3] = {{key::Keypad(4)},
                    {key::Keypad(6)},
                    {key::Keypad(8)},
                    {key::Keypad(5), key::Keypad(2)},
                    {key::Keypad(0)}};
    m.pauseKeys = {key::Escape};
    m.padBuild = {pad::A};
    m.padPause = {pad::Start, pad::Back};
    return m;
}

} // namespace engine
