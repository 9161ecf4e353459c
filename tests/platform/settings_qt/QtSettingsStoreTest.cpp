/*
 * Runs the Qt settings store on real files, mostly through the core's Settings class, and checks
 * both the values read back and the bytes on disk. Each test points XDG_CONFIG_HOME at a temporary
 * folder before it builds a store, because the store finds its file through that variable; the
 * full-disk test names its file instead. The cases go from ordinary writes and a second process to
 * an unusable folder, hand-edited and damaged files, and a full disk. Throughout, a failed write
 * must be reported and must leave earlier values readable.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "QtSettingsStore.h"
#include "platform/posix/PosixFileReplacer.h"
#include "settings/PictureList.h"
#include "settings/Settings.h"

using namespace quillmere;

namespace {
class QtStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
    }
    QString conf() const { return m_dir.path() + "/Corvalinth/Quillmere.conf"; }
    QTemporaryDir m_dir;
};
} // namespace

TEST_F(QtStore, LivesInTheUsersConfigFolderUnderConfig)
{
    QtSettingsStore store;
    EXPECT_EQ(store.fileName().toStdString(), conf().toStdString());
    Settings s(store);
    ASSERT_TRUE(s.WriteSetting("MIDI3", "0"));
    ASSERT_TRUE(s.WriteSetting("Midi3", "1")); // another spelling replaces, never duplicates
    QFile f(conf());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("[Config]")) << text.constData();
    // "Midi3" contains "idi3" and "MIDI3" contains "IDI3", so a sum of 1 means that just one
    // spelling is in the file.
    EXPECT_EQ(text.count("idi3") + text.count("IDI3"), 1) << text.constData();
    EXPECT_EQ(s.ReadSetting("midi3", "x"), "1");
}

TEST_F(QtStore, AWriteIsSeenByAnotherProcessAtOnce)
{
    QtSettingsStore store;
    Settings s(store);
    ASSERT_TRUE(s.WriteSetting("Delay", "15"));
    // Reading before the fork gives this store a chance to hold on to 15, so the last check fails
    // if it answers from an old copy.
    EXPECT_EQ(s.ReadSetting("Delay", "1"), "15");

    const pid_t child = fork();
    if (child == 0) {
        QtSettingsStore other;
        Settings o(other);
        // _exit stops the child here, so it never runs on into the rest of the test program. Its
        // result travels back as the exit status, 0 when both calls worked.
        _exit(o.WriteSetting("delay", "42") && o.ReadSetting("DELAY", "") == "42" ? 0 : 1);
    }
    int status = 0;
    // Waiting puts the child's write before the parent's next read.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(s.ReadSetting("Delay", "1"), "42");
}

TEST_F(QtStore, UnwritableStoreIsReportedAndReadsGiveDefaults)
{
    // A config folder below a regular file can never be created, even as root.
    QFile blocker(m_dir.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/file").toLocal8Bit());
    QtSettingsStore store;
    Settings s(store);
    EXPECT_FALSE(s.WriteSetting("BG", "0"));
    EXPECT_FALSE(s.firstRunCheck());
    EXPECT_EQ(s.readInt16("BG", "1"), 1);
}

TEST_F(QtStore, HandEditedValuesReadAsTextOrDefault)
{
    QDir().mkpath(m_dir.path() + "/Corvalinth");
    QFile f(conf());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // In Qt's INI format a bare comma makes a list and not one text, spaces before a value are
    // dropped and quotes are removed. The key's odd spelling must still match MouseSen.
    f.write("[Config]\nDelay=1,2\nmousesen=  7\nBG=\"2\"\n");
    f.close();
    QtSettingsStore store;
    Settings s(store);
    EXPECT_EQ(s.readInt16("Delay", "1"), 1);
    EXPECT_EQ(s.readInt16("MouseSen", "1"), 7);
    EXPECT_EQ(s.readInt16("BG", "1"), 2);
}

TEST_F(QtStore, ADamagedFileStillTakesWritesAndTheFirstRunCompletes)
{
    // Bytes no INI writer produces: the reader flags a format error, which
    // must not read as a failed write (every write would then be refused).
    QDir().mkpath(m_dir.path() + "/Corvalinth");
    QFile f(conf());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is given because the literal holds zero bytes, at which a plain C string would
    // end.
    f.write(QByteArray("\xff\xfe[\x01\x02=\x00\x00\n[Config\nBG\n=\n\"\x80\x81", 24) + QByteArray(2000, '\x9b'));
    f.close();
    QtSettingsStore store;
    Settings s(store);
    EXPECT_TRUE(s.firstRunCheck());
    // The defaults passed here are "1", so 2 and 15 can only come from what the first run stored.
    EXPECT_EQ(s.readInt16("SetReg", "1"), 2);
    EXPECT_EQ(s.readInt16("Delay", "1"), 15);
    EXPECT_TRUE(s.WriteSetting("BG", "2"));
    // A new store has to read the file, which shows that the write reached it.
    EXPECT_EQ(QtSettingsStore().value("BG"), "2");
}

// A disk that fills up part-way through a write: a 64 kB file system of its
// own (needs the right to mount, which test runs as root have).
TEST_F(QtStore, AFullDiskRefusesTheWriteAndKeepsTheOldFilesWhole)
{
    const std::string mnt = (m_dir.path() + "/small").toStdString();
    QDir().mkpath(QString::fromStdString(mnt));
    if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    // Unmounts on every way out, a failed ASSERT included, before the fixture removes its folder.
    // Files opened later in the test are destroyed first, so they do not keep the mount busy.
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount(at.c_str()); }
    } unmount{mnt};

    const std::string list = mnt + "/List.txt";
    const std::vector<std::string> small = {"/a.jpg", "/b, c.jpg"};
    PosixFileReplacer files;
    ASSERT_TRUE(WritePictureList(files, list, small));
    QtSettingsStore store(QString::fromStdString(mnt + "/Quillmere.conf"));
    Settings s(store);
    ASSERT_TRUE(s.WriteSetting("Delay", "15"));
    const QByteArray settingsBefore = [&] {
        QFile f(QString::fromStdString(mnt + "/Quillmere.conf"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    std::string error;
    // 4000 names of 35 characters make 140,000 bytes, more than twice what the 64 kB file system
    // holds.
    EXPECT_FALSE(WritePictureList(files, list, std::vector<std::string>(4000, "/home/user/Pictures/a long name.jpg"), &error));
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    EXPECT_EQ(ReadPictureList(list), small);

    // Fill what is left, then a settings write that needs more room.
    {
        QFile filler(QString::fromStdString(mnt + "/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        // QFile buffers its writes, so the flush is what makes a full disk show and ends the loop.
        while (filler.write(QByteArray(4096, 'x')) > 0 && filler.flush()) {
        }
    }
    EXPECT_FALSE(s.WriteSetting("SupportUrl", std::string(20000, 'u')));
    QFile f(QString::fromStdString(mnt + "/Quillmere.conf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), settingsBefore);
    EXPECT_EQ(s.ReadSetting("Delay", ""), "15");

    // No half-written temporary files are left behind.
    for (const auto& e : std::filesystem::directory_iterator(mnt)) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "List.txt" || name == "Quillmere.conf" || name == "filler") << name;
    }
}
