// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow.h"

#include "aboutbox.h"
#include "batterygroup.h"
#include "designfont.h"
#include "desktopdialogs.h"
#include "helpview.h"
#include "messages.h"
#include "previewpanel.h"
#include "windowstyle.h"
#include "windowwords.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QUrl>

#include <system_error>

namespace {

// The window's inner area below the menu, in twips.
constexpr int innerWidth = 8424;
constexpr int innerHeight = 5712;

const QColor windowBack(192, 192, 192);
const QColor windowFore(128, 128, 128);
const QColor captionRed(255, 0, 0);

// The window's default font, which every control without a font of its own uses: the
// design's 8 points, at which its texts fit their places.
QFont WindowFont()
{
    return DesignFont(SystemDesignFace(), 8);
}

QFont CaptionFont()
{
    return DesignFont(SystemDesignFace(), 7.8, true);
}

// A font with every attribute marked as set, so that it stops inheritance.
QFont FullySet(QFont font)
{
    font.setFamilies(font.families().isEmpty() ? QStringList{font.family()} : font.families());
    font.setPointSizeF(font.pointSizeF());
    font.setWeight(font.weight());
    font.setItalic(font.italic());
    font.setStretch(font.stretch());
    font.setStyleHint(font.styleHint());
    return font;
}

// A battery frame (which names and titles itself) has a red, bold, small caption. Qt hands a widget's font and text
// colour down to its children, so the frame's own controls that set none of their own
// get the window's defaults back.
void StyleCaption(QGroupBox *frame, const QFont &captionFont)
{
    QPalette palette = frame->palette();
    const QColor defaultText = palette.color(QPalette::WindowText);
    palette.setColor(QPalette::WindowText, captionRed);
    const QFont defaultFont = FullySet(frame->font());
    frame->setFont(captionFont);
    frame->setPalette(palette);

    const auto children = frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (!child->testAttribute(Qt::WA_SetFont))
            child->setFont(defaultFont);
        if (!child->testAttribute(Qt::WA_SetPalette)) {
            QPalette own = child->palette();
            own.setColor(QPalette::WindowText, defaultText);
            child->setPalette(own);
        }
    }
}

// The place of a drop of exactly one local file or folder.
std::optional<HackLocation> DroppedLocation(const QMimeData *data)
{
    if (data == nullptr || !data->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return std::nullopt;
    return LocatePath(NativePathOf(urls.front().toLocalFile())).location;
}

} // namespace

qint16 SmallScreenFlag(double screenWidthTwips)
{
    return screenWidthTwips < 13500 ? 1 : 0;
}

bool UseLargeFontLayout(int pic1WidthPixels)
{
    return pic1WidthPixels > 250;
}

PreviewLayout PreviewLayoutFor(bool largeFonts)
{
    if (largeFonts)
        return {.pic1 = QRect(550, 800, 2700, 4100),
                .xsLeft = 710,
                .xsTop = 550,
                .xsWidth = 2400,
                .ysLeft = 3200,
                .ysTop = 950,
                .ysHeight = 2400,
                .pic1FontPoints = 8,
                .frameToolTip = largeFontsTip};
    return {.pic1 = QRect(180, 480, 3315, 5055),
            .xsLeft = 420,
            .xsTop = 240,
            .xsWidth = 2895,
            .ysLeft = 3480,
            .ysTop = 780,
            .ysHeight = 2835,
            .pic1FontPoints = 10,
            .frameToolTip = QString()};
}

Main::Main(const Environment &env, WindowDialogs &dialogs, QWidget *parent)
    : QMainWindow(parent), env(env), dialogs(dialogs), twips{env.logicalDpi}, controller(dialogs, env.files, env.memory)
{
    // Before the start-up's load, whose boxes come over the window.
    dialogs.showOver(this);
    connect(&controller, &HackController::captionChanged, this, &Main::showCaption);
    createFrame();
    createMenu();
    createPanels();
    createHiddenControls();
    StartUp();
}

void Main::createFrame()
{
    setObjectName(QStringLiteral("Main"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(firstCaption);
    QIcon icon;
    // Every size the resources hold; the build chooses which.
    for (const QFileInfo &file : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files))
        icon.addFile(file.filePath());
    setWindowIcon(icon);
    setFont(WindowFont());

    // The window's own colours over the toolkit's, which its children keep where the
    // design names none; the foreground only applies to what the window itself draws.
    QPalette own = DesignPalette();
    const QColor defaultText = own.color(QPalette::WindowText);
    own.setColor(QPalette::Window, windowBack);
    own.setColor(QPalette::WindowText, windowFore);
    setPalette(own);
    setAutoFillBackground(true);

    central = new QWidget(this);
    central->setObjectName(QStringLiteral("inner"));
    QPalette inside = central->palette();
    inside.setColor(QPalette::Window, windowBack);
    inside.setColor(QPalette::WindowText, defaultText);
    central->setPalette(inside);
    // Not opaque: what shows through it is the window's own paint, which refreshes.
    central->setFixedSize(twips.px(innerWidth), twips.px(innerHeight));
    setCentralWidget(central);
}

void Main::createMenu()
{
    // The menu bar is drawn with the system's colours, not the window's.
    QPalette system = QApplication::palette(menuBar());
    system.setResolveMask(~QPalette::ResolveMask(0)); // every role its own, none inherited
    menuBar()->setPalette(system);
    // Across its whole width: some styles (Adwaita) draw the bar behind its entries only
    // and leave the rest to the window below, which has the design's grey. Filled as a
    // plain window shows through there, in the system's window colour.
    menuBar()->setBackgroundRole(QPalette::Window);
    menuBar()->setAutoFillBackground(true);

    menu_top = menuBar()->addMenu(menuTitle);
    menu_top->setObjectName(QStringLiteral("menu_top"));

    const auto entry = [this](const QString &name, const QString &caption, const QKeySequence &shortcut = {}) {
        QAction *action = menu_top->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(shortcut);
        return action;
    };
    const auto separator = [this](const QString &name) { menu_top->addSeparator()->setObjectName(name); };

    openfile = entry(QStringLiteral("openfile"), openEntry, QKeySequence(Qt::CTRL | Qt::Key_O));
    patch = entry(QStringLiteral("patch"), patchEntry, QKeySequence(Qt::CTRL | Qt::Key_X));
    separator(QStringLiteral("menu_dummy_0"));
    for (int i = 0; i < presetCount; ++i)
        dodefaults[i] = entry(QStringLiteral("dodefaults%1").arg(i), QString::fromUtf8(presetCaptions[std::size_t(i)]));
    separator(QStringLiteral("menu_dummy1"));
    menu_tell = entry(QStringLiteral("menu_tell"), helpEntry, QKeySequence(Qt::CTRL | Qt::Key_H));
    separator(QStringLiteral("menu_dummy2"));
    exitonly = entry(QStringLiteral("exitonly"), exitEntry, QKeySequence(Qt::CTRL | Qt::Key_Q));
    separator(QStringLiteral("menu_dummy3"));
    menu_about = entry(QStringLiteral("menu_about"), aboutEntry, QKeySequence(Qt::CTRL | Qt::Key_A));

    connect(openfile, &QAction::triggered, this, &Main::OpenHackFile);
    connect(patch, &QAction::triggered, this, &Main::PatchAndExit);
    for (int i = 0; i < presetCount; ++i)
        connect(dodefaults[i], &QAction::triggered, this, [this, i] { choosePreset(i); });
    connect(exitonly, &QAction::triggered, this, &Main::exitOnly);

    // Fixed size: exactly the menu bar over the inner area, no resizing.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Main::createPanels()
{
    // pilmem holds the device picture for the preview; it is never shown.
    pilmem = new QLabel(central);
    pilmem->setObjectName(QStringLiteral("pilmem"));
    pilmem->setGeometry(twips.rect(7500, 2760, 675, 255));
    pilmem->hide();

    frame2 = new PreviewPanel(controller.settings(), pilmem, central);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setGeometry(twips.rect(60, 0, 3855, 5655));

    alkFrame = new BatteryGroup(Battery::Alkaline, controller.settings(), twips, central);
    alkFrame->setGeometry(twips.rect(4020, 0, 4335, 2715));
    const QFont captionFont = CaptionFont();
    StyleCaption(alkFrame, captionFont);

    nicFrame = new BatteryGroup(Battery::NiCad, controller.settings(), twips, central);
    nicFrame->setGeometry(twips.rect(4020, 2940, 4335, 2715));
    StyleCaption(nicFrame, captionFont);

    // Opaque frames: redrawing a control inside one repaints that frame only, never the
    // window, whose paint would refresh the controls again.
    for (QWidget *frame : std::initializer_list<QWidget *>{frame2, alkFrame, nicFrame})
        frame->setAutoFillBackground(true);

    // Tab goes in reading order: the preview's bars, then each battery frame.
    QWidget *previous = frame2->ys();
    QWidget::setTabOrder(frame2->xs(), previous);
    for (const BatteryGroup *group : {alkFrame, nicFrame}) {
        for (QWidget *control : group->focusOrder()) {
            QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
}

void Main::createHiddenControls()
{
    // Created after the frames, so that it stacks on top of them; the help, built when
    // first opened, goes under it.
    apic = new AboutBox(SmallScreenFlag(env.screenPixels.width() * 1440.0 / env.logicalDpi) == 1,
                        menu_top->menuAction(), central);
    apic->setObjectName(QStringLiteral("apic"));
    apic->setGeometry(twips.rect(6540, 2760, 732, 312));
    apic->hide();

    // Nothing reaches the help's controls before it opens, and few users open it: they
    // are built then, not while the window starts.
    connect(menu_tell, &QAction::triggered, this, [this] {
        if (!helpView)
            createHelp();
        helpView->openHelp();
    });
    connect(menu_about, &QAction::triggered, apic, &AboutBox::ShowAbout);

    // Escape closes what lies on top: the About picture, else the help as its OK does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (apic->isVisible())
            apic->HideAbout();
        else if (hlp && hlp->isVisible())
            hbut->click();
    });
}

void Main::createHelp()
{
    hlp = new QPlainTextEdit(central);
    hlp->setObjectName(QStringLiteral("hlp"));
    hlp->setGeometry(twips.rect(4740, 2760, 495, 255));

    const auto button = [this](const QString &name, const QString &caption, const QRect &place) {
        auto *b = new QPushButton(caption, central);
        b->setObjectName(name);
        b->setGeometry(place);
        return b;
    };
    hbut = button(QStringLiteral("hbut"), helpOk, twips.rect(5340, 2760, 315, 195));
    nbut = button(QStringLiteral("nbut"), helpNext, twips.rect(5760, 2760, 315, 195));
    bbut = button(QStringLiteral("bbut"), helpPrevious, twips.rect(6180, 2760, 315, 195));

    // Stacked and chained as if built before apic: apic, bbut, nbut, hbut, hlp from the
    // top, then the frames; Tab goes hlp, hbut, nbut, bbut, then apic.
    for (QWidget *hidden : std::initializer_list<QWidget *>{hlp, hbut, nbut, bbut}) {
        hidden->hide();
        hidden->stackUnder(apic);
    }
    QWidget::setTabOrder(bbut, apic);

    helpView = new HelpView(hlp, hbut, nbut, bbut, menu_top->menuAction(), {frame2, alkFrame, nicFrame}, this);
    helpView->BuildHelpPages(central->size());
}

void Main::StartUp()
{
    // 1 and 2. The version text and the caption's start are constants of the words; the
    // candidate names are the loader's table.
    // 3.
    centreOnScreen();
    // 4. The small-screen flag went to the About box as it was built. 5. The words end
    // their lines themselves. 6. The folder looked in is not kept: the load result names
    // the file. 7 and 8. The preview's origin and colours are its own constants.
    // 9.
    controller.settings() = StartSettings();
    // 10.
    AdaptLayout();
    // 11. The help's pages are built when it first opens (createHelp).
    // 12 and 13. The controls get the loaded values at the first paint.
    setAcceptDrops(true);
    showChange(controller.load(env.location), false);
}

void Main::showChange(const FileChange &change, bool refresh)
{
    if (!change.loaded)
        return;
    patch->setEnabled(controller.patchableKind() != HackKind::None);
    if (refresh) {
        RefreshControls();
        update();
    }
}

void Main::showCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void Main::centreOnScreen()
{
    adjustSize();
    // By the outer size, with the window manager's frame. The platform knows the frame
    // once the native window exists: at once on Windows, on X11 only when a window
    // manager has framed it (until then the frame counts as none).
    (void)winId(); // creates the native window
    const QSize outer = frameGeometry().size();
    const QSize screen = env.screenPixels;
    move((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
}

void Main::AdaptLayout()
{
    PreviewBox *pic1 = frame2->pic1();
    QScrollBar *xs = frame2->xs();
    QScrollBar *ys = frame2->ys();

    // The decision rests on pic1's inner width at its design size, the small-font place.
    const PreviewLayout design = PreviewLayoutFor(false);
    pic1->setGeometry(twips.rect(design.pic1.x(), design.pic1.y(), design.pic1.width(), design.pic1.height()));
    const PreviewLayout layout = PreviewLayoutFor(UseLargeFontLayout(pic1->contentsRect().width()));

    pic1->setGeometry(twips.rect(layout.pic1.x(), layout.pic1.y(), layout.pic1.width(), layout.pic1.height()));
    xs->setGeometry(twips.px(layout.xsLeft), twips.px(layout.xsTop), twips.px(layout.xsWidth), xs->sizeHint().height());
    ys->setGeometry(twips.px(layout.ysLeft), twips.px(layout.ysTop), ys->sizeHint().width(), twips.px(layout.ysHeight));
    QFont font = pic1->font();
    font.setPointSize(layout.pic1FontPoints);
    pic1->setFont(font);
    frame2->setToolTip(layout.frameToolTip);

    alkFrame->colourBarLabels();
    nicFrame->colourBarLabels();
}

void Main::OpenHackFile()
{
    showChange(controller.openWithDialog(), true);
}

void Main::openChosen(const HackLocation &where)
{
    showChange(controller.openChosen(where), true);
}

void Main::dragEnterEvent(QDragEnterEvent *event)
{
    if (DroppedLocation(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void Main::dropEvent(QDropEvent *event)
{
    const std::optional<HackLocation> where = DroppedLocation(event->mimeData());
    if (!where) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Opened once the drop is over, so that the file manager is not kept waiting while
    // a message box is up.
    QMetaObject::invokeMethod(
        this, [this, place = *where] { openChosen(place); }, Qt::QueuedConnection);
}

void Main::RefreshControls()
{
    ++refreshes;
    // Each push that changes a control runs its handler at once, in this order.
    frame2->pushPosition();
    alkFrame->pushMin();
    alkFrame->pushMax();
    nicFrame->pushMin();
    nicFrame->pushMax();
    for (int i = 0; i < 3; ++i) {
        alkFrame->pushLevel(i);
        nicFrame->pushLevel(i);
    }
    alkFrame->pushOnce();
    alkFrame->pushHide();
    nicFrame->pushOnce();
    nicFrame->pushHide();
    frame2->DrawPreview();
    alkFrame->computeBars();
    nicFrame->computeBars();
}

void Main::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    RefreshControls();
}

void Main::closeEvent(QCloseEvent *event)
{
    event->accept();
    dialogs.endProgram();
}

void Main::choosePreset(int index)
{
    ApplyPreset(controller.settings(), index);
    RefreshControls();
}

void Main::exitOnly()
{
    dialogs.endProgram();
}

void Main::PatchAndExit()
{
    // The controls have stored every value they show, the levels the scroll bars hold
    // among them, as their handlers ran.
    switch (controller.patch().end) {
    case PatchEnd::NothingToPatch:
    case PatchEnd::Written:
        dialogs.endProgram();
        break;
    case PatchEnd::NotWritten:
    case PatchEnd::Left:
    case PatchEnd::NotRepatchable:
        break; // the window stays, with the user's settings
    }
}
