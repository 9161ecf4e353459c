// Whether a refresh puts the stored sound-off choice into the combo box's
// field. Text the user is typing there is no choice and stays until the
// stored choice itself changes; setting the field on every refresh would
// echo the stored text over what is being typed. Both faces ask this once
// per refresh of the combo box.
#pragma once

#include <optional>
#include <string>

namespace quillmere {

class ComboEcho {
public:
    // True when `choice` (what Setup shows now) differs from what the field
    // was last set to, which it then is; false leaves the field alone.
    bool set(const std::optional<std::string>& choice)
    {
        if (m_set && m_last == choice)
            return false;
        m_set = true;
        m_last = choice;
        return true;
    }

private:
    bool m_set = false;
    std::optional<std::string> m_last;
};

} // namespace quillmere
