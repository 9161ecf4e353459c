/*
 * Fills the dialog's list box from the picture list file and carries out the edits on it: adding
 * chosen files, deleting, clearing and adding a folder's pictures. An edit runs inside editList,
 * which changes List1, saves it through write and puts the old list back when the save fails, so
 * box and file stay in step. Adding a folder is spread over calls: addFolder starts a FolderScan,
 * scanStep or scanFor advances it, and finishScan moves its results into the list in a single
 * edit. Until then the finds live in the scan alone, so cancelScan has nothing to undo.
 * m_listReadable guards the file: once load clears it, write refuses to save.
 */
#include "setup/PictureListEditor.h"

#include <filesystem>
#include <fstream>

#include "saver/PictureFile.h"
#include "settings/PictureList.h"
#include "settings/Text.h"
#include "setup/FolderPictures.h"
#include "setup/SelectedFiles.h"
#include "setup/Setup.h"

namespace quillmere {

namespace {

// `what` completes the phrase "of the ...": 3 and "chosen files" give "3 of the chosen files were
// not added."
std::string listFullText(std::size_t notAdded, const char* what)
{
    return "The list is full: it holds at most " + std::to_string(MaxPictureListEntries) + " pictures.\r\n\r\n" +
           std::to_string(notAdded) + " of the " + what + " were not added.";
}

} // namespace

// Only exactly 1 takes the singular, so zero reads "0 pictures".
std::string countOf(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

PictureListEditor::PictureListEditor(SetupControls& controls, SetupHost& host, FileReplacer& files,
                                     const DataFolder& folder, const FileNames& names, PictureTypes types)
    : m_c(controls), m_host(host), m_files(files), m_folder(folder), m_names(names), m_types(std::move(types))
{
}

// Defined here, where FolderScan is a complete type, because deleting the scan that m_scan owns
// needs its full definition.
PictureListEditor::~PictureListEditor() = default;

// Appends to List1 without clearing it, so it expects an empty list box. A missing file is no
// error: the list stays empty and can be saved later.
void PictureListEditor::load()
{
    const std::string listFile = m_folder.listFile();
    if (FileExists(listFile)) {
        // A trial open, so that a file which exists but cannot be read is not taken for an empty
        // list and then overwritten by the next edit.
        if (!std::ifstream(listFile, std::ios::binary)) {
            // Saving over a list we could not read would lose it: keep it
            // untouched and say so.
            m_listReadable = false;
            m_listProtected = "could not be read when this dialog opened";
            m_host.message("The picture list " + listFile +
                               " could not be read.\r\n\r\nTo protect it, changes to the list will not be saved.",
                           kPicturesTitle, MessageIcon::Warning);
        }
        bool truncated = false;
        auto entries = ReadPictureList(listFile, &truncated);
        // The m_listReadable test keeps the first reason and its message when the file has already
        // been found unreadable.
        if (truncated && m_listReadable) {
            // The list box cannot hold the rest, and rewriting the file from it
            // would drop them: the file stays as it is.
            m_listReadable = false;
            // Worded to follow the file's name: both the message below and the error text in write
            // put listFile and a space before it.
            m_listProtected = "holds more than " + std::to_string(MaxPictureListEntries) +
                              " pictures, which is more than this dialog can show";
            m_host.message("The picture list " + listFile + " " + m_listProtected + ". Only the first " +
                               std::to_string(MaxPictureListEntries) +
                               " are shown.\r\n\r\nTo protect the others, changes to the list will not be saved.",
                           kPicturesTitle, MessageIcon::Warning);
        }
        for (auto& entry : entries) {
            m_c.List1.push_back(std::move(entry));
            m_c.lblNum = std::to_string(m_c.List1.size());
        }
        listChanged();
    }
}

void PictureListEditor::setCount()
{
    m_c.lblNum = std::to_string(m_c.List1.size());
}

// Runs `edit` as a transaction over List1 and ListIndex and returns whether the result was saved.
// The edit may stop early or change nothing; the save is tried all the same. Progress text is
// cleared first, so a caller that wants to report an outcome must set lblProgress after this
// returns, as finishScan does.
template <class Edit> bool PictureListEditor::editList(Edit edit)
{
    std::vector<std::string> before = m_c.List1;
    // The selection is saved along with the list because deleteSelected and clear move it, and the
    // old index belongs to the old entries.
    const std::int16_t selectedBefore = m_c.ListIndex;
    m_c.lblProgress.clear();
    edit();
    listChanged();
    setCount();
    const bool written = write();
    if (!written) {
        m_c.List1 = std::move(before);
        m_c.ListIndex = selectedBefore;
        listChanged();
    }
    // Counts again, since a failed save has just brought back a list of another length.
    setCount();
    return written;
}

// Saves List1 or tells the user why not. The message promises that the list is as it was, which
// editList makes true on a false return, so other callers would have to restore it themselves.
bool PictureListEditor::write()
{
    const std::string listFile = m_folder.listFile();
    std::string error;
    if (!m_listReadable) {
        error = listFile + " " + m_listProtected + ", so it is not overwritten.";
    } else if (WritePictureList(m_files, listFile, m_c.List1, &error)) {
        return true;
    }
    m_host.message("The picture list could not be saved.\r\n\r\n" + error +
                       "\r\n\r\nThe list has been left as it was.",
                   kPicturesTitle, MessageIcon::Warning);
    return false;
}

void PictureListEditor::add()
{
    const FileChoice choice = m_host.chooseFiles(pictureFileFilters(m_types));
    if (choice.tooMany)
        m_host.message(tooManyFilesText(), kPicturesTitle, MessageIcon::Warning);
    // Files the host had to refuse are named first; those in choice.files are still added
    // afterwards.
    if (!choice.refused.empty()) {
        const auto [before, after] = unstorableNamesText(choice.refused.size());
        m_host.messageNaming(before, choice.refused, after, kPicturesTitle, MessageIcon::Warning);
    }
    const std::string& result = choice.files;
    if (result.empty())
        return;

    // The whole selection is one edit: the file is written once at the end, and a failed save
    // takes back all the files added here together.
    editList([&] {
        const int count = CountSelectedFiles(result);
        for (int n = 1; n <= count; ++n) {
            // Tested before the file is looked at, so the rest gets one message. With 5 files
            // chosen and the list full at n = 4, 5 - 4 + 1 = 2 were not added. The file numbers
            // start at 1.
            if (m_c.List1.size() >= MaxPictureListEntries) {
                m_host.message(listFullText(static_cast<std::size_t>(count - n + 1), "chosen files"), kPicturesTitle,
                               MessageIcon::Warning);
                break;
            }
            const std::string path = GetSelectedFile(result, n);
            if (!isListablePath(path)) {
                m_host.message("The file " + path +
                                   " was not added: the picture list cannot hold a name that contains a double "
                                   "quote or a line break.",
                               kPicturesTitle, MessageIcon::Warning);
                continue;
            }
            std::error_code ec;
            const auto status = std::filesystem::status(path, ec);
            // The size is asked for only when the path is a regular file. A folder gets 0 here but
            // is turned away by the next test, before the zero-byte question can come up.
            const auto size = std::filesystem::is_regular_file(status) ? std::filesystem::file_size(path, ec) : 0;
            if (ec || !std::filesystem::is_regular_file(status)) {
                m_host.message("The file " + path + " does not exist. It was not added.", kPicturesTitle,
                               MessageIcon::Warning);
                continue;
            }
            if (size > 0 || m_host.askYesNo("The file " + path + " is zero bytes in length!\rAre you Sure you want "
                                                                 "to add it?",
                                            "Error"))
                m_c.List1.push_back(path);
        }
    });
}

void PictureListEditor::deleteSelected()
{
    editList([&] {
        const int idx = m_c.ListIndex;
        const int count = static_cast<int>(m_c.List1.size());
        if (idx < 0 || idx >= count) {
            m_host.message(count == 0 ? "List is empty!" : "Choose a file to delete!", kPicturesTitle,
                           MessageIcon::Stop);
            return;
        }
        m_c.List1.erase(m_c.List1.begin() + idx);
        // The last valid index after the removal. Deleting index 2 of 3 entries gives last = 1 and
        // selects 1; deleting index 0 of 3 keeps 0, now the following entry; deleting the only
        // entry gives -1, no selection.
        const int last = count - 2;
        m_c.ListIndex = static_cast<std::int16_t>(idx > last ? last : idx);
    });
}

void PictureListEditor::clear()
{
    editList([&] {
        m_c.List1.clear();
        m_c.ListIndex = -1;
    });
}

void PictureListEditor::addFolder()
{
    const std::filesystem::path folder = m_host.chooseFolder("Add the Pictures of a Folder");
    if (folder.empty())
        return;
    // Replaces a scan still under way. The scan holds a reference to m_names, which must outlive
    // it, and keeps up to a full list's worth of pictures whatever List1 already holds; finishScan
    // works out what fits.
    m_scan = std::make_unique<FolderScan>(folder, m_names, m_types, MaxPictureListEntries);
    if (m_scan->rootError()) {
        // A copy: the scan goes before the message is shown.
        const std::string error = *m_scan->rootError();
        m_scan.reset();
        m_host.message("The folder could not be read: " + error + "\r\n\r\nNo pictures were added.",
                       kPicturesTitle, MessageIcon::Warning);
        return;
    }
    m_c.lblProgress = "Reading the folder... (Esc stops)";
}

// Advances the scan by at most `entries` units of work and does nothing when none is running. The
// call that completes the tree also runs finishScan, so it may show messages and change the list.
void PictureListEditor::scanStep(int entries)
{
    if (!m_scan)
        return;
    if (m_scan->step(entries)) {
        m_c.lblProgress = "Reading: " + countOf(m_scan->found(), "picture", "pictures") + " found (Esc stops)";
        return;
    }
    finishScan();
}

// At least one step is done even for a time of zero, so repeated calls always get on. The loop
// also ends when scanStep has finished the scan and m_scan is empty.
void PictureListEditor::scanFor(std::chrono::milliseconds time)
{
    const auto end = std::chrono::steady_clock::now() + time;
    do {
        scanStep();
    } while (m_scan && std::chrono::steady_clock::now() < end);
}

void PictureListEditor::cancelScan()
{
    if (!m_scan)
        return;
    m_scan.reset();
    m_c.lblProgress = "Stopped: no picture was added.";
}

void PictureListEditor::finishScan()
{
    // Taken out of m_scan before any question or message, so that a scanStep or cancelScan
    // arriving while one is shown finds no scan. The local owner keeps `found` and firstEmpty
    // valid to the end.
    const std::unique_ptr<FolderScan> scan = std::move(m_scan);
    const std::vector<FolderPicture>& found = scan->pictures();
    // Empty files are asked about once for the whole folder, not file by file.
    std::size_t empty = scan->beyondEmpty();
    // Stays null when the empty files all lie beyond the kept pictures; the question then gives
    // their number without a name.
    const FolderPicture* firstEmpty = nullptr;
    for (const FolderPicture& p : found) {
        if (p.empty) {
            ++empty;
            firstEmpty = firstEmpty ? firstEmpty : &p;
        }
    }
    bool addEmpty = true;
    if (empty > 0) {
        addEmpty = m_host.askYesNo(
            "The folder holds " + countOf(empty, "picture", "pictures") + " of zero bytes in length" +
                (firstEmpty ? ", the first " + firstEmpty->entry : std::string()) +
                ".\rAre you Sure you want to add " + (empty == 1 ? "it?" : "them?"),
            "Error");
    }

    // Starts with the pictures the scan counted but did not keep, less the empty ones if the user
    // declined them. With 10 beyond, 3 of them empty and declined, left starts at 7; if 2 kept
    // pictures then find no room, it ends at 9.
    std::size_t added = 0, left = scan->beyond() - (addEmpty ? 0 : scan->beyondEmpty());
    const bool written = editList([&] {
        for (const FolderPicture& p : found) {
            if (p.empty && !addEmpty)
                continue;
            if (m_c.List1.size() < MaxPictureListEntries) {
                m_c.List1.push_back(p.entry);
                ++added;
            } else {
                ++left;
            }
        }
    });
    if (!written) {
        // The list was put back, and the user told why.
        m_c.lblProgress = "No picture was added.";
        return;
    }
    m_c.lblProgress = "Added " + countOf(added, "picture", "pictures") + " from the folder.";

    if (left > 0)
        m_host.message(listFullText(left, "pictures in the folder"), kPicturesTitle, MessageIcon::Warning);
    // Shows the first few names and counts the rest: 7 files with 5 names kept add "... and 2
    // more". The names travel as paths, because some of them cannot be put into the list's text.
    const auto skipped = [&](const SkippedNames& names, const std::string& why) {
        if (names.count == 0)
            return;
        std::string more;
        if (names.count > names.first.size())
            more = "\r\n... and " + std::to_string(names.count - names.first.size()) + " more";
        m_host.messageNaming(countOf(names.count, "picture was", "pictures were") + " not added: " + why +
                                 "\r\n\r\n",
                             names.first, more + "\r\n\r\nRename them or their folders to add them.",
                             kPicturesTitle, MessageIcon::Warning);
    };
    skipped(scan->notInCodePage(), "the picture list is written in the Windows code page, which cannot hold every "
                                   "character of their names.");
    skipped(scan->unlistable(), "the picture list cannot hold a name that contains a double quote or a line break.");
    if (scan->unreadableFolders() > 0) {
        m_host.message(countOf(scan->unreadableFolders(), "folder", "folders") +
                           " in the chosen folder could not be read. The pictures in " +
                           (scan->unreadableFolders() == 1 ? "it were" : "them were") + " not added.",
                       kPicturesTitle, MessageIcon::Warning);
    }
    // Only when no picture turned up at all. Skipped names have had their own message, and empty
    // files the user declined still count as found.
    if (scan->found() == 0 && scan->notInCodePage().count == 0 && scan->unlistable().count == 0)
        m_host.message("No pictures were found in the chosen folder or its subfolders.", kPicturesTitle,
                       MessageIcon::None);
}

} // namespace quillmere
