; The Windows installer: quillmere.scr where Windows finds screen savers
; (System32), the media in the data folder, and an uninstaller that takes
; away only what was installed: the user's List.txt and settings stay.
; Built on Debian by makensis; the build passes SCR, DATA, OUTFILE, VERSION.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define DATAFOLDER "C:\Corvalinth\Quillmere"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvalinth Quillmere"

Name "Corvalinth Quillmere"
OutFile "${OUTFILE}"
InstallDir "${DATAFOLDER}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Quillmere"
    ; A 64-bit installer: $SYSDIR is the real System32, not its 32-bit twin.
    SetOutPath "$SYSDIR"
    File "/oname=quillmere.scr" "${SCR}"
    SetOutPath "${DATAFOLDER}"
    File "${DATA}/default.jpg"
    File "${DATA}/1.mid"
    File "${DATA}/2.mid"
    File "${DATA}/3.mid"
    File "${DATA}/4.mid"
    File "${DATA}/5.mid"
    File "${DATA}/6.mid"
    File "${DATA}/7.mid"
    File "${DATA}/8.mid"
    File "${DATA}/9.mid"
    File "${DATA}/10.mid"
    WriteUninstaller "${DATAFOLDER}\Uninstall.exe"
    SetRegView 64
    WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "Corvalinth Quillmere"
    WriteRegStr HKLM "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTKEY}" "Publisher" "Corvalinth"
    WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"${DATAFOLDER}\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTKEY}" "QuietUninstallString" '"${DATAFOLDER}\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTKEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTKEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SYSDIR\quillmere.scr"
    Delete "${DATAFOLDER}\default.jpg"
    Delete "${DATAFOLDER}\1.mid"
    Delete "${DATAFOLDER}\2.mid"
    Delete "${DATAFOLDER}\3.mid"
    Delete "${DATAFOLDER}\4.mid"
    Delete "${DATAFOLDER}\5.mid"
    Delete "${DATAFOLDER}\6.mid"
    Delete "${DATAFOLDER}\7.mid"
    Delete "${DATAFOLDER}\8.mid"
    Delete "${DATAFOLDER}\9.mid"
    Delete "${DATAFOLDER}\10.mid"
    Delete "${DATAFOLDER}\Uninstall.exe"
    ; Removed only when empty: a List.txt keeps the folder.
    RMDir "${DATAFOLDER}"
    RMDir "C:\Corvalinth"
    SetRegView 64
    DeleteRegKey HKLM "${UNINSTKEY}"
SectionEnd
