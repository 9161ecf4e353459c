#include "QtSettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace quillmere {

namespace {
const QString kGroup = QStringLiteral("Config");

QString defaultFile()
{
    // $XDG_CONFIG_HOME/Corvalinth/Quillmere.conf, the path QSettings itself would
    // choose for organisation "Corvalinth", application "Quillmere"; resolved
    // here so it follows the environment of the moment.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Corvalinth/Quillmere.conf");
}
} // namespace

QtSettingsStore::QtSettingsStore() : m_file(defaultFile()) {}

QtSettingsStore::QtSettingsStore(QString iniFile) : m_file(std::move(iniFile)) {}

std::vector<std::string> QtSettingsStore::keys()
{
    QSettings s(m_file, QSettings::IniFormat);
    s.beginGroup(kGroup);
    std::vector<std::string> out;
    for (const QString& k : s.childKeys())
        out.push_back(k.toStdString());
    return out;
}

std::optional<std::string> QtSettingsStore::value(const std::string& key)
{
    QSettings s(m_file, QSettings::IniFormat);
    s.beginGroup(kGroup);
    const QString k = QString::fromStdString(key);
    if (!s.contains(k))
        return std::nullopt;
    const QVariant v = s.value(k);
    // A hand-written value with a bare comma comes back as a list: keep its text.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(',')).toStdString();
    return v.toString().toStdString();
}

bool QtSettingsStore::write(const std::string& key, const std::string& text, const std::vector<std::string>& alsoRemove)
{
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    QSettings s(m_file, QSettings::IniFormat);
    s.beginGroup(kGroup);
    for (const auto& r : alsoRemove)
        s.remove(QString::fromStdString(r));
    s.setValue(QString::fromStdString(key), QString::fromStdString(text));
    s.endGroup();
    // QSettings replaces the file whole (a new file renamed over the old), so a
    // failed write leaves the previous settings intact.
    s.sync();
    // A format error only says the file held lines that are not INI (a hand
    // edit, a damaged file); the value was written all the same.
    return s.status() != QSettings::AccessError;
}

} // namespace quillmere
