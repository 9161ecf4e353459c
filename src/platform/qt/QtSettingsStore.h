// The real settings store: an INI file written through QSettings at
// $XDG_CONFIG_HOME/Corvalinth/Quillmere.conf, group [Config]. Every call
// re-reads the file, so another process's write is seen at once.
#pragma once

#include <QString>

#include "settings/SettingsStore.h"

namespace quillmere {

class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();
    // A store at an explicit file, for tests.
    explicit QtSettingsStore(QString iniFile);

    std::vector<std::string> keys() override;
    std::optional<std::string> value(const std::string& key) override;
    bool write(const std::string& key, const std::string& text, const std::vector<std::string>& alsoRemove) override;

    QString fileName() const { return m_file; }

private:
    QString m_file;
};

} // namespace quillmere
