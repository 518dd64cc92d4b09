; What the setup program installs and removes, listed once for both: the
; programs, the settings files and the Start menu group. A new program is one
; more line in TP_FOR_EACH_PROGRAM (and, if the user starts it, one more in
; TP_FOR_EACH_SHORTCUT); the INF of the 32-bit setup lists the same files.

; The programs, replaced by every install. tp32hook.dll is not among them:
; it may be loaded in a browser and is installed as a library in use.
!macro TP_FOR_EACH_PROGRAM _action
  !insertmacro ${_action} "Tarnpoint.exe"
  !insertmacro ${_action} "tpcheck.exe"
  !insertmacro ${_action} "tpsettings.exe"
!macroend

; The settings files, copied only where none exists yet, so an upgrade keeps
; the user's preferences and saved searches.
!macro TP_FOR_EACH_SETTINGS_FILE _action
  !insertmacro ${_action} "tpmain.ini"
  !insertmacro ${_action} "tp.ini"
  !insertmacro ${_action} "mytp.ini"
!macroend

; The Start menu group "Tarnpoint": a shortcut's name and the file it starts.
!macro TP_FOR_EACH_SHORTCUT _action
  !insertmacro ${_action} "Tarnpoint" "Tarnpoint.exe"
  !insertmacro ${_action} "Tarnpoint Settings" "tpsettings.exe"
  !insertmacro ${_action} "Uninstall Tarnpoint" "${TP_UNINSTALLER}"
!macroend
