#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/view/ParameterTable.h"

// A character's animation parameters. The renderer poses the figure from them; no rule of the
// game depends on a clip, so the values are simply kept and read back as set, whether the
// component is enabled or not. Switching it off is what leaves a body limp.
class Animator : public Component {
  public:
    ParameterTable<bool> bools;
    ParameterTable<int> ints;

    void SetBool(const std::string& name, bool value) { bools.Set(name, value); }
    bool GetBool(std::string_view name) const { return bools.Get(name); }
    void SetInteger(const std::string& name, int value) { ints.Set(name, value); }
    int GetInteger(std::string_view name) const { return ints.Get(name); }
};
