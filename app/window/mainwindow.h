// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Patch-Board window, the flow of one run:
//   start-up (in the constructor, before the window is first shown) applies preset 0,
//   adapts the preview to the font size (the help is built when it first opens), has
//   the file's controller (hackcontroller.h) load the hack file and report what it
//   found in the caption and a message box;
//   "Open a hack file...", a file dropped and the not-found box's buttons load another
//   file the same way, through the controller, which remembers the last one;
//   every repaint pushes the controller's PatchSettings into the controls
//   (RefreshControls), whose handlers store what the user changes back into them;
//   "Do the patch and EXIT" has the controller write them into the file and ends the
//   program once it is written (PatchAndExit); "EXIT without patch" and the close box
//   end the program without writing.
// Names such as Main, vasmax, pic1 and DrawPreview are those of the window's original
// design, its forms, controls and routines; they are kept so that the code can be read
// beside it.
#pragma once

#include "environment.h"
#include "hackcontroller.h"
#include "loader.h"
#include "patchsettings.h"
#include "twips.h"

#include <QMainWindow>
#include <QRect>
#include <QString>

#include <array>
#include <optional>

class AboutBox;
class BatteryGroup;
class WindowDialogs;
class HelpView;
class PreviewPanel;
class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

// 1 when the screen is narrower than 13500 twips (900 pixels at 96 dpi), else 0.
[[nodiscard]] qint16 SmallScreenFlag(double screenWidthTwips);

// pic1's design width in pixels decides the preview layout: above 250 the fonts are large.
[[nodiscard]] bool UseLargeFontLayout(int pic1WidthPixels);

// Where AdaptLayout puts the preview's controls, in twips within Frame2.
struct PreviewLayout {
    QRect pic1;     // left, top, width, height
    int xsLeft = 0; // the horizontal bar: its thickness is the style's
    int xsTop = 0;
    int xsWidth = 0;
    int ysLeft = 0; // the vertical bar
    int ysTop = 0;
    int ysHeight = 0;
    int pic1FontPoints = 0;
    QString frameToolTip;
};
[[nodiscard]] PreviewLayout PreviewLayoutFor(bool largeFonts);

class Main : public QMainWindow {
    Q_OBJECT
public:
    // The boxes of `dialogs` belong to the window from its start-up on.
    Main(const Environment &env, WindowDialogs &dialogs, QWidget *parent = nullptr);

    // Pushes every PatchSettings value into its control, in the order the handlers
    // rely on, then redraws the preview and the bar labels.
    void RefreshControls();
    // Writes the settings into the hack file and ends the program; when the write is
    // refused or fails, says why and stays open with the file as it was.
    void PatchAndExit();
    // "Open a hack file...": the file dialog, then the file chosen opened as if named on the
    // command line, once the user agrees to leave changes not yet patched.
    void OpenHackFile();

    // For tests and the other parts of the window.
    [[nodiscard]] const PatchSettings &patchSettings() const { return controller.settings(); }
    [[nodiscard]] const LoadResult &loadResult() const { return controller.loadResult(); }
    [[nodiscard]] int refreshCount() const { return refreshes; }
    [[nodiscard]] QMenu *menuTop() const { return menu_top; }
    [[nodiscard]] QAction *openAction() const { return openfile; }
    [[nodiscard]] QAction *patchAction() const { return patch; }
    [[nodiscard]] QAction *presetAction(int index) const { return dodefaults[index]; }
    [[nodiscard]] QAction *helpAction() const { return menu_tell; }
    [[nodiscard]] QAction *exitAction() const { return exitonly; }
    [[nodiscard]] QAction *aboutAction() const { return menu_about; }
    [[nodiscard]] QWidget *inner() const { return central; } // the area below the menu
    [[nodiscard]] PreviewPanel *preview() const { return frame2; }
    [[nodiscard]] BatteryGroup *alkGroup() const { return alkFrame; }
    [[nodiscard]] BatteryGroup *nicGroup() const { return nicFrame; }
    [[nodiscard]] HelpView *help() const { return helpView; } // none until the help first opens
    [[nodiscard]] AboutBox *about() const { return apic; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // One local file or folder dropped opens as the dialog's choice would; anything else
    // is refused by the drop cursor.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Building the window, in this order.
    void createFrame();
    void createPanels();
    void createHiddenControls();
    void createMenu();
    void createHelp(); // at the first "Tell me more (HELP)"

    // Start-up, steps 1 to 13.
    void StartUp();
    void centreOnScreen();
    void AdaptLayout();
    // Shows what the controller changed: the patch entry, and outside start-up the
    // controls at once (at start-up the first paint fills them).
    void showChange(const FileChange &change, bool refresh);
    void showCaption(const QString &caption);
    // Opens a file the user dropped, once changes not yet patched may go.
    void openChosen(const HackLocation &where);

    void choosePreset(int index);
    void exitOnly();

    Environment env;
    WindowDialogs &dialogs;
    Twips twips;
    HackController controller; // the file and the settings the controls edit
    int refreshes = 0;

    QWidget *central = nullptr;
    PreviewPanel *frame2 = nullptr;
    BatteryGroup *alkFrame = nullptr;
    BatteryGroup *nicFrame = nullptr;
    QPlainTextEdit *hlp = nullptr;
    QPushButton *hbut = nullptr;
    QPushButton *nbut = nullptr;
    QPushButton *bbut = nullptr;
    AboutBox *apic = nullptr;
    QLabel *pilmem = nullptr;
    HelpView *helpView = nullptr;

    QMenu *menu_top = nullptr;
    QAction *openfile = nullptr;
    QAction *patch = nullptr;
    std::array<QAction *, presetCount> dodefaults{};
    QAction *menu_tell = nullptr;
    QAction *exitonly = nullptr;
    QAction *menu_about = nullptr;
};
