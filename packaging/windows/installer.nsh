; SPDX-FileCopyrightText: 2026 The Wardtune developers
; SPDX-License-Identifier: GPL-3.0-or-later
;
; What the installer adds besides the files and the uninstall entry CPack's template
; writes, and what the uninstaller takes away again: the Start-menu entry, the program's
; registration for .prc files, and on request the program's folder on the user's PATH.
; Everything but the PATH goes where the template puts its own entries (SHCTX: the
; machine's keys in a per-machine install).

!define WARDTUNE_PROGID "Wardtune.HackFile"

; The Start-menu folder keeps one name through upgrades, not the version the pages name.
!define MUI_STARTMENUPAGE_DEFAULTFOLDER "Wardtune"

; Deletes the key of SHCTX if it holds neither subkeys nor values (NSIS's /ifempty looks at
; subkeys only, and would take another program's values with it). The default value's
; name is empty, so it is read for itself, and a name at index 1 means one besides it.
!macro WardtuneDeleteKeyIfEmpty KEY
  EnumRegKey $1 SHCTX "${KEY}" 0
  StrCmp $1 "" 0 +8
  EnumRegValue $1 SHCTX "${KEY}" 0
  StrCmp $1 "" 0 +6
  EnumRegValue $1 SHCTX "${KEY}" 1
  StrCmp $1 "" 0 +4
  ReadRegStr $1 SHCTX "${KEY}" ""
  StrCmp $1 "" 0 +2
  DeleteRegKey SHCTX "${KEY}"
!macroend

; Started from the menu, the program looks in the user's own Documents: each user's, as
; the shortcut is the machine's.
!macro WardtuneShortcut
  StrCpy $OUTDIR "%USERPROFILE%\Documents"
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Wardtune.lnk" "$INSTDIR\wardtune.exe" "" "$INSTDIR\wardtune.exe" 0
  SetOutPath "$INSTDIR"
!macroend

!macro WardtuneShortcutDelete
  Delete "$SMPROGRAMS\$MUI_TEMP\Wardtune.lnk"
  ; The template takes its key under the vendor's away by now, but not the vendor's own.
  !insertmacro WardtuneDeleteKeyIfEmpty "Software\${WARDTUNE_VENDOR}"
!macroend

; A ProgID of its own, offered under .prc's OpenWithProgids, so "Open with" lists the
; program beside whatever else opens .prc (a Mobipocket e-book, too, on Windows). The
; default is taken only where no program holds it yet.
!macro WardtuneRegister
  !insertmacro WardtunePath
  WriteRegStr SHCTX "Software\Classes\${WARDTUNE_PROGID}" "" "Cellwarden hack file"
  WriteRegStr SHCTX "Software\Classes\${WARDTUNE_PROGID}\DefaultIcon" "" "$\"$INSTDIR\wardtune.exe$\",0"
  WriteRegStr SHCTX "Software\Classes\${WARDTUNE_PROGID}\shell\open\command" "" "$\"$INSTDIR\wardtune.exe$\" $\"%1$\""
  WriteRegStr SHCTX "Software\Classes\.prc\OpenWithProgids" "${WARDTUNE_PROGID}" ""
  ReadRegStr $0 HKCR ".prc" ""
  StrCmp $0 "" 0 +2
    WriteRegStr SHCTX "Software\Classes\.prc" "" "${WARDTUNE_PROGID}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)' ; SHCNE_ASSOCCHANGED
!macroend


; Takes away only what the installer added: the default for .prc stays with whichever
; program holds it now.
!macro WardtuneUnregister
  !insertmacro WardtunePathDelete
  DeleteRegKey SHCTX "Software\Classes\${WARDTUNE_PROGID}"
  DeleteRegValue SHCTX "Software\Classes\.prc\OpenWithProgids" "${WARDTUNE_PROGID}"
  ReadRegStr $0 SHCTX "Software\Classes\.prc" ""
  StrCmp $0 "${WARDTUNE_PROGID}" 0 +2
    DeleteRegValue SHCTX "Software\Classes\.prc" ""
  !insertmacro WardtuneDeleteKeyIfEmpty "Software\Classes\.prc\OpenWithProgids"
  !insertmacro WardtuneDeleteKeyIfEmpty "Software\Classes\.prc"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)' ; SHCNE_ASSOCCHANGED
!macroend


; The program's folder on the user's own PATH, so that a command prompt finds "wardtune"
; (wardtune.com there before wardtune.exe): offered on a page of its own, off unless
; ticked, or asked for by /ADDTOPATH on the installer's command line (a silent install
; has no pages). The template's AddToPath and un.RemoveFromPath do the work, for the
; current user as $ADD_TO_PATH_ALL_USERS is not 1.
!include "nsDialogs.nsh"
!include "FileFunc.nsh"
Var WardtuneAddToPath
Var WardtunePathBox

; $WardtuneAddToPath 1 or 0: as the page left it, or else as the command line asks.
Function WardtunePathAsked
  StrCmp $WardtuneAddToPath "" 0 asked
  StrCpy $WardtuneAddToPath 0
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/ADDTOPATH" $R1
  IfErrors asked
  StrCpy $WardtuneAddToPath 1
  asked:
FunctionEnd

Function WardtunePathPage
  Call WardtunePathAsked
  !insertmacro MUI_HEADER_TEXT "Command line" "Choose whether a command prompt finds Wardtune by its name."
  nsDialogs::Create 1018
  Pop $0
  StrCmp $0 "error" 0 created
    Abort
  created:
  ${NSD_CreateLabel} 0 0 100% 36u "Typed into a command prompt, $\"wardtune$\" runs the command line (wardtune --help), wherever the prompt is, once the program's folder is on your PATH."
  Pop $0
  ${NSD_CreateCheckbox} 0 44u 100% 12u "&Add $\"$INSTDIR$\" to my PATH"
  Pop $WardtunePathBox
  StrCmp $WardtuneAddToPath 1 0 unticked
    ${NSD_Check} $WardtunePathBox
  unticked:
  nsDialogs::Show
FunctionEnd

Function WardtunePathPageLeave
  ${NSD_GetState} $WardtunePathBox $0
  StrCpy $WardtuneAddToPath 0
  StrCmp $0 ${BST_CHECKED} 0 left
    StrCpy $WardtuneAddToPath 1
  left:
FunctionEnd

!macro WardtunePath
  Call WardtunePathAsked
  StrCmp $WardtuneAddToPath 1 0 wardtune_path_done
    Push "$INSTDIR"
    Call AddToPath
  wardtune_path_done:
!macroend

; The folder goes from the PATH of whoever uninstalls, whether the installer or the user put
; it there: it is gone. A PATH left empty goes with it.
!macro WardtunePathDelete
  Push "$INSTDIR"
  Call un.RemoveFromPath
  ClearErrors
  ReadRegStr $0 HKCU "Environment" "PATH"
  IfErrors wardtune_path_kept
  StrCmp $0 "" 0 wardtune_path_kept
    DeleteRegValue HKCU "Environment" "PATH"
  wardtune_path_kept:
!macroend
