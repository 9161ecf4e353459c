#include "QtEnvironment.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdlib>
#include <unistd.h>

namespace quillmere {

namespace {
std::string executableDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath().toStdString();
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    buf[n] = '\0';
    return QFileInfo(QString::fromLocal8Bit(buf)).absolutePath().toStdString();
}
} // namespace

DataFolder qtDataFolder()
{
    return DataFolder::resolve(
        [](const char* name) -> std::optional<std::string> {
            if (const char* v = std::getenv(name))
                return std::string(v);
            return std::nullopt;
        },
        executableDir());
}

} // namespace quillmere
