; SPDX-FileCopyrightText: 2026 The Wardtune developers
; SPDX-License-Identifier: GPL-3.0-or-later
;
; What the installer adds besides the files and the uninstall entry CPack's template
; writes, and what the uninstaller takes away again: the Start-menu entry and the program's
; registration for .prc files. Everything goes where the template puts its own entries
; (SHCTX: the machine's keys in a per-machine install).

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
  DeleteRegKey SHCTX "Software\Classes\${WARDTUNE_PROGID}"
  DeleteRegValue SHCTX "Software\Classes\.prc\OpenWithProgids" "${WARDTUNE_PROGID}"
  ReadRegStr $0 SHCTX "Software\Classes\.prc" ""
  StrCmp $0 "${WARDTUNE_PROGID}" 0 +2
    DeleteRegValue SHCTX "Software\Classes\.prc" ""
  !insertmacro WardtuneDeleteKeyIfEmpty "Software\Classes\.prc\OpenWithProgids"
  !insertmacro WardtuneDeleteKeyIfEmpty "Software\Classes\.prc"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)' ; SHCNE_ASSOCCHANGED
!macroend
