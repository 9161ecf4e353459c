; The Windows installer: quillmere.scr where Windows finds screen savers
; (System32), the media in the data folder, and an uninstaller that takes
; away only what was installed: the user's List.txt and settings stay.
; The last page offers to make Quillmere the user's screen saver and to open
; the Screen Saver settings; a silent install (/S) does neither unless
; /ACTIVATE asks for the first.
; Built on Debian by makensis; the build passes SCR, DATA, ICON, SIDE (the
; finish page's picture), OUTFILE, VERSION.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define DATAFOLDER "C:\Corvalinth\Quillmere"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvalinth Quillmere"
!define DESKTOPKEY "Control Panel\Desktop"
; A 64-bit installer: $SYSDIR is the real System32, not its 32-bit twin.
!define INSTALLEDSCR "$SYSDIR\quillmere.scr"

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

Name "Corvalinth Quillmere"
OutFile "${OUTFILE}"
InstallDir "${DATAFOLDER}"
ShowInstDetails nevershow
ShowUninstDetails nevershow
BrandingText "Corvalinth Quillmere ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE}"
!define MUI_FINISHPAGE_NOAUTOCLOSE
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Use Quillmere as my screen saver"
!define MUI_FINISHPAGE_RUN_FUNCTION UseAsScreenSaver
!define MUI_FINISHPAGE_SHOWREADME
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Open the Screen Saver settings"
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION OpenScreenSaverSettings
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The current user's screen saver becomes the installed one, and the running
; session hears of it at once (SPI_SETSCREENSAVEACTIVE, sent to every window).
Function UseAsScreenSaver
    WriteRegStr HKCU "${DESKTOPKEY}" "SCRNSAVE.EXE" "${INSTALLEDSCR}"
    WriteRegStr HKCU "${DESKTOPKEY}" "ScreenSaveActive" "1"
    System::Call "user32::SystemParametersInfoW(i 0x11, i 1, p 0, i 3)"
FunctionEnd

Function OpenScreenSaverSettings
    Exec '"$SYSDIR\control.exe" desk.cpl,,@screensaver'
FunctionEnd

Section "Quillmere" SecMain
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
    WriteRegStr HKLM "${UNINSTKEY}" "DisplayIcon" "${INSTALLEDSCR},0"
    SectionGetSize ${SecMain} $0
    WriteRegDWORD HKLM "${UNINSTKEY}" "EstimatedSize" $0
    WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"${DATAFOLDER}\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTKEY}" "QuietUninstallString" '"${DATAFOLDER}\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTKEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTKEY}" "NoRepair" 1
    ; What the finish page's first box does, for silent installs.
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/ACTIVATE" $1
    ${IfNot} ${Errors}
        Call UseAsScreenSaver
    ${EndIf}
SectionEnd

; Whether the user's screen saver is the installed quillmere.scr, under its
; long or its short (8.3) name: another saver the user chose since is left.
Function un.ScreenSaverIsOurs
    Exch $0
    Push $1
    Push $2
    ${If} $0 == "${INSTALLEDSCR}"
        StrCpy $0 1
    ${Else}
        GetFullPathName /SHORT $1 "${INSTALLEDSCR}"
        GetFullPathName /SHORT $2 $0
        ${If} $1 != ""
        ${AndIf} $1 == $2
            StrCpy $0 1
        ${Else}
            StrCpy $0 0
        ${EndIf}
    ${EndIf}
    Pop $2
    Pop $1
    Exch $0
FunctionEnd

Section "Uninstall"
    ; ScreenSaveActive is left as it is: with no SCRNSAVE.EXE Windows starts
    ; no saver, and the user's choice to have one stays for the next.
    ReadRegStr $0 HKCU "${DESKTOPKEY}" "SCRNSAVE.EXE"
    Push $0
    Call un.ScreenSaverIsOurs
    Pop $1
    ${If} $1 == 1
        DeleteRegValue HKCU "${DESKTOPKEY}" "SCRNSAVE.EXE"
    ${EndIf}
    Delete "${INSTALLEDSCR}"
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
