// The dialog's picture list and List.txt behind it: reading it at load,
// adding chosen files and a folder's pictures (read a slice at a time),
// deleting and clearing, and writing List.txt after each change, or putting
// the list back when the file cannot follow. Owns the folder being read and
// whether List.txt may be written; the controls it edits are Setup's.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "saver/PictureTypes.h"
#include "settings/DataFolder.h"
#include "settings/FileReplace.h"
#include "setup/FileNames.h"
#include "setup/SetupHost.h"

namespace quillmere {

struct SetupControls;
class FolderScan;

// "1 picture", "2 pictures": `n` with the word that fits it.
std::string countOf(std::size_t n, const char* one, const char* many);

class PictureListEditor {
public:
    // `types` says which files are pictures, to the file dialog and Add Folder.
    PictureListEditor(SetupControls& controls, SetupHost& host, FileReplacer& files, const DataFolder& folder,
                      const FileNames& names, PictureTypes types);
    ~PictureListEditor();
    PictureListEditor(const PictureListEditor&) = delete;
    PictureListEditor& operator=(const PictureListEditor&) = delete;

    // List1 from List.txt; a list that cannot be read, or holds more than
    // the dialog can show, is told of and never written over.
    void load();
    // Grows by one at every change of List1, so a view knows when to redraw it.
    unsigned version() const { return m_version; }

    void add();
    void deleteSelected();
    void clear();
    void addFolder();
    bool scanning() const { return m_scan != nullptr; }
    // Reads a slice of the folder (at most `entries` entries); at the end
    // adds what was found, writes List.txt and says what was left out.
    void scanStep(int entries = 256);
    void scanFor(std::chrono::milliseconds time);
    // Escape, Close or the close box while a folder is read: nothing is added.
    void cancelScan();
    // Rewrites List.txt from List1. False (the user told) when it could not.
    bool write();

private:
    void setCount();
    void listChanged() { ++m_version; }
    // Runs `edit` on List1; when List.txt cannot follow, puts the list and
    // its selection back so that the file and the list never disagree.
    // True when List.txt was written.
    template <class Edit> bool editList(Edit edit);
    void finishScan();

    SetupControls& m_c;
    SetupHost& m_host;
    FileReplacer& m_files;
    const DataFolder& m_folder;
    const FileNames& m_names;
    PictureTypes m_types;
    std::unique_ptr<FolderScan> m_scan;
    unsigned m_version = 0;
    bool m_listReadable = true;
    // Why List.txt is left alone when m_listReadable is false.
    std::string m_listProtected;
};

} // namespace quillmere
