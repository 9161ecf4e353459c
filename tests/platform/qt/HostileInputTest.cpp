// The configuration dialog's widgets against the hostile corpus: damaged
// picture lists and settings files. Whatever it loads, the dialog keeps
// running, and what it writes back is exactly what it read (List.txt bytes
// are never passed through the toolkit's text), or a value it can hold.
#include "support/PrivateFolders.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "QtSettingsStore.h"
#include "SetupDialog.h"
#include "fakes/FakeMidiPlayer.h"
#include "fakes/FakeSetupHost.h"
#include "platform/posix/PosixFileReplacer.h"
#include "settings/PictureList.h"
#include "support/FileBytes.h"
#include "settings/Text.h"

using namespace quillmere;
namespace fs = std::filesystem;

namespace {
fs::path g_root;

using quillmere::testsupport::fileBytes;

std::map<std::string, std::string> storedValues(QtSettingsStore& store)
{
    std::map<std::string, std::string> out;
    for (const auto& k : store.keys())
        out[k] = store.value(k).value_or("");
    return out;
}
} // namespace

class HostileInputTest : public QObject {
    Q_OBJECT

    fs::path corpus = g_root / "corpus";
    fs::path data = g_root / "data";
    fs::path conf = g_root / "Quillmere.conf";
    FakeSetupHost host;
    FakeMidiPlayer player;
    PosixFileReplacer files;

    std::unique_ptr<SetupDialog> open(QtSettingsStore& store)
    {
        auto d = std::make_unique<SetupDialog>(store, player, files, DataFolder::at(data.string()), &host);
        d->show();
        return d;
    }
    template <class W> static W* find(SetupDialog& d, const char* name)
    {
        W* w = d.findChild<W*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }

private slots:
    void initTestCase()
    {
        const std::string cmd = "bash '" QUILLMERE_SOURCE_DIR "/tests/reliability/make_corpus.sh' '" + corpus.string() + "'";
        QCOMPARE(std::system(cmd.c_str()), 0);
    }
    void init()
    {
        fs::remove_all(data);
        fs::create_directories(data);
        fs::remove(conf);
        host = FakeSetupHost();
    }

    void damagedListsAreShownAndWrittenBackAsRead_data()
    {
        QTest::addColumn<QString>("name");
        for (const auto& e : fs::directory_iterator(corpus / "lists"))
            QTest::newRow(e.path().filename().c_str()) << QString::fromStdString(e.path().filename().string());
    }
    void damagedListsAreShownAndWrittenBackAsRead()
    {
        QFETCH(QString, name);
        const std::string original = fileBytes(corpus / "lists" / name.toStdString());
        const fs::path list = data / "List.txt";
        std::ofstream(list, std::ios::binary) << original;
        bool truncated = false;
        const auto entries = parsePictureList(original, &truncated);

        QtSettingsStore store(QString::fromStdString(conf.string()));
        auto d = open(store);
        QCOMPARE(find<QListWidget>(*d, "List1")->count(), static_cast<int>(entries.size()));
        // Nothing selected: the delete button says why and rewrites the list.
        find<QPushButton>(*d, "CmdDelete")->click();
        if (truncated) {
            QCOMPARE(fileBytes(list), original);
        } else {
            // Byte for byte what was read: paths that are not valid UTF-8 or
            // hold NULs come back unchanged.
            QCOMPARE(fileBytes(list), formatPictureList(entries));
            d.reset();
            auto again = open(store);
            QCOMPARE(find<QListWidget>(*again, "List1")->count(), static_cast<int>(entries.size()));
        }
    }

    void damagedSettingsOnlyGetValuesTheControlsHold_data()
    {
        QTest::addColumn<QString>("name");
        for (const auto& e : fs::directory_iterator(corpus / "settings"))
            QTest::newRow(e.path().filename().c_str()) << QString::fromStdString(e.path().filename().string());
    }
    void damagedSettingsOnlyGetValuesTheControlsHold()
    {
        QFETCH(QString, name);
        fs::copy_file(corpus / "settings" / name.toStdString(), conf);
        QtSettingsStore store(QString::fromStdString(conf.string()));
        const auto before = storedValues(store);
        {
            auto d = open(store);
            auto* delay = find<QScrollBar>(*d, "hsbDelay");
            QVERIFY(delay->value() >= delay->minimum() && delay->value() <= delay->maximum());
            find<QPushButton>(*d, "cmdOK")->click();
        }
        QtSettingsStore reread(QString::fromStdString(conf.string()));
        const auto after = storedValues(reread);
        for (const auto& [key, value] : before) {
            QVERIFY2(after.count(key), key.c_str());
            const std::string& now = after.at(key);
            // Either left as the user wrote it or replaced by a number.
            QVERIFY2(now == value || parseInt16(now), (key + "=" + now).c_str());
        }
        // The damaged file still takes writes: no "could not be saved".
        for (const auto& box : host.boxes)
            QVERIFY2(box.question, box.text.c_str());
    }
};

int main(int argc, char** argv)
{
    return quillmere::testsupport::runWithPrivateFolders<HostileInputTest>(argc, argv, "hostile-widgets", g_root);
}

#include "HostileInputTest.moc"
