; Tarnpoint's setup program for 64-bit Windows, and its uninstaller.
; Built by makensis from installer/CMakeLists.txt, which passes:
;   TP_VERSION          the product version, four numbers (1.0.0.1)
;   TP_BIN              the folder of the built programs
;   TP_SAMPLE           the folder of the settings files to install
;   TP_OUTFILE          the setup program to write
;   TP_INSTALL_DIR_MAX  the longest install folder the programs can use
;
; Silent use:  setup /S [/NOLOGON] [/START] [/D=folder]
;              uninstall /S [/REMOVESETTINGS]
; Exit codes: 0 done, 2 refused (the message says why; silent runs write it
; to the standard error), 3010 done, but tp32hook.dll was in use and is
; replaced when Windows restarts.

!ifndef TP_VERSION | TP_BIN | TP_SAMPLE | TP_OUTFILE | TP_INSTALL_DIR_MAX | TP_SAVE_SETTING_VALUE | TP_COLLECTION_VALUE | TP_RECENT_VALUE | TP_MAKER_KEY_NAME | TP_PRODUCT_KEY_NAME
  !error "TP_VERSION, TP_BIN, TP_SAMPLE, TP_OUTFILE, TP_INSTALL_DIR_MAX, the two setting names and the key names must be defined"
!endif

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Library.nsh

!define TP_NAME "Tarnpoint"
!define TP_PUBLISHER "KestrAva Software"
; The key the programs read (InstallDir) and write (SaveSetting, Collection).
!define TP_MAKER_KEY "Software\${TP_MAKER_KEY_NAME}"
!define TP_PRODUCT_KEY "${TP_MAKER_KEY}\${TP_PRODUCT_KEY_NAME}"
!define TP_UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnpoint"
!define TP_UNINSTALLER "uninstall.exe"
; One setup or uninstaller at a time, on the whole machine.
!define TP_SETUP_MUTEX "KestrAva Tarnpoint Setup"
!define ERROR_ALREADY_EXISTS 183
!define TP_EXIT_REFUSED 2
!define TP_EXIT_RESTART_NEEDED 3010

!include "${TP_FILES_NSH}"

Name "${TP_NAME}"
OutFile "${TP_OUTFILE}"
InstallDir "$PROGRAMFILES64\Kestrava\Tarnpoint"
; An upgrade goes where the programs read their settings from.
InstallDirRegKey HKCU "${TP_PRODUCT_KEY}" "InstallDir"
BrandingText "${TP_NAME} ${TP_VERSION}"

VIProductVersion "${TP_VERSION}"
VIFileVersion "${TP_VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "KestrAva Tarnpoint"
VIAddVersionKey /LANG=1033 "CompanyName" "${TP_PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "Tarnpoint Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${TP_VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${TP_VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 1997 KestrAva Software"

Var StartNow ; "1" when /START asks a silent setup to start Tarnpoint

; ---- Pages ----
!define MUI_ICON "${__FILEDIR__}/../host/kestrava.ico"
!define MUI_UNICON "${__FILEDIR__}/../host/kestrava.ico"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Tarnpoint.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Tarnpoint now"
; Shown instead of the run choice when tp32hook.dll was in use.
!define MUI_FINISHPAGE_TEXT_REBOOT "Tarnpoint is installed, but an open browser still holds the \
  previous tp32hook.dll. Windows puts the new one in place when it restarts; until then every \
  browser keeps using the previous one. Restart now?"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; ---- Refusals, shared by setup and uninstaller ----

; Stops with the message: in a box when interactive, on the standard error
; when silent (where a script reads it); nothing has been changed yet.
!macro TP_FAIL _message
  Push "${_message}"
  !ifdef __UNINSTALL__
    Call un.Fail
  !else
    Call Fail
  !endif
!macroend

; Writes the message on the stack, and a line end, to the standard error.
!macro TP_DEFINE_WRITE_ERROR _un
Function ${_un}WriteError
  Exch $0
  Push $1
  Push $2
  System::Call 'kernel32::GetStdHandle(i -12) p .r1'
  ${If} $1 != 0
  ${AndIf} $1 != -1
    StrCpy $0 "$0$\r$\n"
    StrLen $2 $0
    System::Call 'kernel32::WriteFile(p r1, m r0, i r2, *i .r2, p 0)'
  ${EndIf}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend

!macro TP_DEFINE_FAIL _un
Function ${_un}Fail
  Exch $0
  ${If} ${Silent}
    Push "${TP_NAME} setup: $0"
    Call ${_un}WriteError
  ${Else}
    MessageBox MB_ICONSTOP|MB_OK "$0"
  ${EndIf}
  SetErrorLevel ${TP_EXIT_REFUSED}
  Quit
FunctionEnd
!macroend

; A second setup or uninstaller while one runs says so and stops.
!macro TP_ONLY_ONE_SETUP
  System::Call 'kernel32::CreateMutex(p 0, i 0, t "${TP_SETUP_MUTEX}") p .r0 ?e'
  Pop $1
  ${If} $1 = ${ERROR_ALREADY_EXISTS}
    !insertmacro TP_FAIL "Another Tarnpoint setup or uninstall is running. Let it finish first."
  ${EndIf}
!macroend

!insertmacro TP_DEFINE_WRITE_ERROR ""
!insertmacro TP_DEFINE_WRITE_ERROR "un."
!insertmacro TP_DEFINE_FAIL ""
!insertmacro TP_DEFINE_FAIL "un."

; ---- Setup ----

!macro TP_INSTALL_PROGRAM _name
  File "${TP_BIN}/${_name}"
!macroend
!macro TP_INSTALL_SETTINGS_FILE _name
  File "${TP_SAMPLE}/${_name}"
!macroend
!macro TP_CREATE_SHORTCUT _title _file
  CreateShortcut "$SMPROGRAMS\Tarnpoint\${_title}.lnk" "$INSTDIR\${_file}"
!macroend

; The folder a "/D=" names, or "" without one, from the command line as
; given: for a folder it cannot use (one below a file, say) NSIS quietly takes
; the default instead, which a silent setup must not do.
Function AskedInstallDir
  System::Call 'kernel32::GetCommandLine() t .r0'
  StrCpy $R9 ""
  StrCpy $1 0
  ${Do}
    StrCpy $2 $0 4 $1
    ${If} $2 == ""
      ${Break}
    ${ElseIf} $2 == " /D="
      IntOp $1 $1 + 4
      StrCpy $R9 $0 "" $1
      ${Break}
    ${EndIf}
    IntOp $1 $1 + 1
  ${Loop}
FunctionEnd

; The directory page lets no folder through that the programs could not use.
Function .onVerifyInstDir
  StrLen $0 $INSTDIR
  ${If} $0 > ${TP_INSTALL_DIR_MAX}
    Abort
  ${EndIf}
FunctionEnd

; The folder must fit the programs' 256-character paths with a file name
; added, and must take a file, before anything is changed. A folder this
; function creates and then finds unwritable is removed again.
Function CheckInstallDir
  StrLen $0 $INSTDIR
  ${If} $0 > ${TP_INSTALL_DIR_MAX}
    !insertmacro TP_FAIL "The folder name is too long ($0 characters; at most \
      ${TP_INSTALL_DIR_MAX}): $INSTDIR"
  ${EndIf}
  StrCpy $1 0
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    StrCpy $1 1
  ${EndIf}
  ClearErrors
  CreateDirectory "$INSTDIR"
  FileOpen $2 "$INSTDIR\tpsetup.tmp" w
  ${If} ${Errors}
    ${If} $1 = 1
      RMDir "$INSTDIR"
    ${EndIf}
    !insertmacro TP_FAIL "Tarnpoint cannot be installed in $INSTDIR: the folder cannot be \
      created or written to."
  ${EndIf}
  FileClose $2
  Delete "$INSTDIR\tpsetup.tmp"
FunctionEnd

; A running copy is closed by the new Tarnpoint.exe's own switch (WM_CLOSE
; and a bounded wait), run from a temporary folder with its library beside
; it, so every browser has its toolbar back before the files are replaced.
Function CloseRunningCopy
  InitPluginsDir
  SetOutPath "$PLUGINSDIR\close"
  File "${TP_BIN}/Tarnpoint.exe"
  File "${TP_BIN}/tp32hook.dll"
  ClearErrors
  ExecWait '"$PLUGINSDIR\close\Tarnpoint.exe" /close' $0
  SetOutPath "$INSTDIR"
  ${If} ${Errors}
  ${OrIf} $0 != 0
    !insertmacro TP_FAIL "Tarnpoint is running and did not close. Close it and run setup again."
  ${EndIf}
FunctionEnd

Section "-Tarnpoint" SecMain
  Call CheckInstallDir
  Call CloseRunningCopy
  SetOutPath "$INSTDIR"
  SetOverwrite on
  !insertmacro TP_FOR_EACH_PROGRAM TP_INSTALL_PROGRAM
  ; A browser may still hold the library: then the new one goes in when
  ; Windows restarts (a temporary copy renamed then), and setup says so.
  !insertmacro InstallLib DLL NOTSHARED REBOOT_NOTPROTECTED "${TP_BIN}/tp32hook.dll" \
    "$INSTDIR\tp32hook.dll" "$INSTDIR"
  SetOverwrite off
  !insertmacro TP_FOR_EACH_SETTINGS_FILE TP_INSTALL_SETTINGS_FILE
  SetOverwrite on

  WriteRegStr HKCU "${TP_PRODUCT_KEY}" "InstallDir" "$INSTDIR"
  WriteUninstaller "$INSTDIR\${TP_UNINSTALLER}"

  CreateDirectory "$SMPROGRAMS\Tarnpoint"
  !insertmacro TP_FOR_EACH_SHORTCUT TP_CREATE_SHORTCUT
  ; Chosen anew by every install (the next section).
  Delete "$SMSTARTUP\Tarnpoint.lnk"

  WriteRegStr HKLM "${TP_UNINSTALL_KEY}" "DisplayName" "${TP_NAME}"
  WriteRegStr HKLM "${TP_UNINSTALL_KEY}" "DisplayVersion" "${TP_VERSION}"
  WriteRegStr HKLM "${TP_UNINSTALL_KEY}" "Publisher" "${TP_PUBLISHER}"
  WriteRegStr HKLM "${TP_UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${TP_UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tarnpoint.exe"
  WriteRegStr HKLM "${TP_UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${TP_UNINSTALLER}"'
  WriteRegStr HKLM "${TP_UNINSTALL_KEY}" "QuietUninstallString" \
    '"$INSTDIR\${TP_UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${TP_UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${TP_UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${TP_UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Start Tarnpoint when I log on" SecLogon
  CreateShortcut "$SMSTARTUP\Tarnpoint.lnk" "$INSTDIR\Tarnpoint.exe"
SectionEnd

; Switches of a silent setup, read once the sections exist.
Function .onInit
  !insertmacro TP_ONLY_ONE_SETUP
  SetShellVarContext current
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/NOLOGON" $R1
  ${IfNot} ${Errors}
    SectionSetFlags ${SecLogon} 0
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/START" $R1
  ${IfNot} ${Errors}
    StrCpy $StartNow 1
  ${EndIf}
  Call AskedInstallDir
  ${If} $R9 != ""
  ${AndIf} $R9 != $INSTDIR
  ${AndIf} $R9 != "$INSTDIR\"
    StrLen $0 $R9
    ${If} $0 > ${TP_INSTALL_DIR_MAX}
      !insertmacro TP_FAIL "The folder name is too long ($0 characters; at most \
        ${TP_INSTALL_DIR_MAX}): $R9"
    ${EndIf}
    !insertmacro TP_FAIL "Tarnpoint cannot be installed in $R9: the folder cannot be \
      created or written to."
  ${EndIf}
FunctionEnd

Function .onInstSuccess
  ${If} ${RebootFlag}
    ${If} ${Silent}
      Push "tp32hook.dll is in use by a browser; the new one goes in when Windows restarts."
      Call WriteError
      SetErrorLevel ${TP_EXIT_RESTART_NEEDED}
    ${EndIf}
  ${EndIf}
  ${If} ${Silent}
  ${AndIf} $StartNow == 1
    Exec '"$INSTDIR\Tarnpoint.exe"'
  ${EndIf}
FunctionEnd

; ---- Uninstaller ----

!macro TP_REMOVE_PROGRAM _name
  Delete "$INSTDIR\${_name}"
!macroend
!macro TP_REMOVE_SHORTCUT _title _file
  Delete "$SMPROGRAMS\Tarnpoint\${_title}.lnk"
!macroend

; Sets $R0 to 1 when two file times ($0 $1 and $2 $3, each the high and low
; halves) are at most two seconds apart, else 0. Setup keeps a file's time
; only to the even second, and a FAT volume does the same, so a file nobody
; changed can be a second or two from the copy setup was built from; saving
; it gives it the day's time, far from that.
Function un.CloseFileTimes
  IntPtrOp $4 $0 << 32
  IntPtrOp $4 $4 | $1
  IntPtrOp $5 $2 << 32
  IntPtrOp $5 $5 | $3
  IntPtrOp $4 $4 - $5
  IntPtrCmp $4 0 +2 0 +2
    IntPtrOp $4 0 - $4
  StrCpy $R0 0
  IntPtrCmp $4 20000000 0 0 +2
    StrCpy $R0 1
FunctionEnd

; Without the removal choice, a settings file goes only while it is still the
; one setup installed (its time unchanged): edited settings and saved
; searches stay.
!macro TP_REMOVE_SETTINGS_FILE _name
  ${If} ${SectionIsSelected} ${SecUnSettings}
    Delete "$INSTDIR\${_name}"
  ${Else}
    GetFileTimeLocal "${TP_SAMPLE}/${_name}" $0 $1
    ClearErrors
    GetFileTime "$INSTDIR\${_name}" $2 $3
    ${IfNot} ${Errors}
      Call un.CloseFileTimes
      ${If} $R0 == 1
        Delete "$INSTDIR\${_name}"
      ${EndIf}
    ${EndIf}
  ${EndIf}
!macroend

Section "-un.Tarnpoint"
  ; The installed copy closes the running one, so every browser has its
  ; own toolbar back before anything goes.
  ${If} ${FileExists} "$INSTDIR\Tarnpoint.exe"
    ClearErrors
    ExecWait '"$INSTDIR\Tarnpoint.exe" /close' $0
    ${If} ${Errors}
    ${OrIf} $0 != 0
      !insertmacro TP_FAIL "Tarnpoint is running and did not close. Close it and uninstall again."
    ${EndIf}
  ${EndIf}
  !insertmacro TP_FOR_EACH_PROGRAM TP_REMOVE_PROGRAM
  ; A browser that still holds the library keeps it: the file is moved out
  ; of the folder and deleted when Windows restarts. Nothing else waits for
  ; that restart, so it is not asked for.
  !insertmacro UnInstallLib DLL NOTSHARED REBOOT_NOTPROTECTED "$INSTDIR\tp32hook.dll"
  SetRebootFlag false

  !insertmacro TP_FOR_EACH_SHORTCUT TP_REMOVE_SHORTCUT
  RMDir "$SMPROGRAMS\Tarnpoint"
  Delete "$SMSTARTUP\Tarnpoint.lnk"

  DeleteRegValue HKCU "${TP_PRODUCT_KEY}" "InstallDir"
  DeleteRegValue HKCU "${TP_PRODUCT_KEY}" "${TP_SAVE_SETTING_VALUE}"
  DeleteRegValue HKCU "${TP_PRODUCT_KEY}" "${TP_COLLECTION_VALUE}"
  DeleteRegValue HKCU "${TP_PRODUCT_KEY}" "${TP_RECENT_VALUE}"
SectionEnd

Section /o "un.Remove my saved searches and settings" SecUnSettings
  ; The product key's other values (MainIniFile) are the user's settings.
  DeleteRegKey HKCU "${TP_PRODUCT_KEY}"
SectionEnd

Function un.onInit
  !insertmacro TP_ONLY_ONE_SETUP
  SetShellVarContext current
  ${IfNot} ${FileExists} "$INSTDIR\Tarnpoint.exe"
  ${AndIfNot} ${FileExists} "$INSTDIR\tp32hook.dll"
    !insertmacro TP_FAIL "Tarnpoint is not installed in $INSTDIR: it has already been removed."
  ${EndIf}
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/REMOVESETTINGS" $R1
  ${IfNot} ${Errors}
    SectionSetFlags ${SecUnSettings} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

Section "-un.Finish"
  !insertmacro TP_FOR_EACH_SETTINGS_FILE TP_REMOVE_SETTINGS_FILE
  DeleteRegKey /ifempty HKCU "${TP_PRODUCT_KEY}"
  DeleteRegKey /ifempty HKCU "${TP_MAKER_KEY}"
  Delete "$INSTDIR\${TP_UNINSTALLER}"
  ; Only an empty folder goes: files the user put there stay.
  RMDir "$INSTDIR"
  ${If} $INSTDIR == "$PROGRAMFILES64\Kestrava\Tarnpoint"
    RMDir "$PROGRAMFILES64\Kestrava"
  ${EndIf}
  DeleteRegKey HKLM "${TP_UNINSTALL_KEY}"
SectionEnd
