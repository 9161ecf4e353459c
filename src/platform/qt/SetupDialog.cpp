/*
 * Builds the settings dialog from the table that setupForm() returns and keeps its widgets in step
 * with the Setup object, which holds the state and makes the decisions. The constructor creates
 * Setup, then the widgets, and only then loads the settings and shows them. After that a user's
 * action travels through a signal, a key handler or the event filter into forward, which calls
 * Setup, copies the state back into the widgets and starts or stops the folder scan. Closing runs
 * the other way: Setup answers whether the dialog may close, and done unloads it.
 */
#include "SetupDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>
#include <map>
#include <optional>

#include "IdleControls.h"
#include "PictureDecoder.h"
#include "QtSetupHost.h"

namespace quillmere {

namespace {

// Qt lays out in device-independent pixels: 96 to the inch, whatever the
// desktop's scale, which Qt applies itself.
int px(int twips)
{
    // A twip is 1/1440 inch, so 15 of them make one pixel here: 150 twips come to 10 pixels.
    return twipsToPixels(twips, 96);
}

QRect pixels(const TwipsRect& r)
{
    // Position and size are converted separately, so a right edge lies at px(x) + px(cx), which
    // can differ by a pixel from px(x + cx) when the values are not multiples of 15.
    return {px(r.x), px(r.y), px(r.cx), px(r.cy)};
}

QColor colour(FormColour c)
{
    return {c.r, c.g, c.b};
}

QString text(std::string_view s)
{
    // A string_view need not end in a zero byte, so its length goes along.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QFont formFont(bool bold = false)
{
    QFont f(text(kFormFont.family));
    // Pixels, not points: the layout is in pixels and must not grow with the
    // screen's reported resolution (Qt's own scale factor scales both).
    f.setPixelSize(twipsToPixels(kFormFont.emTwips, 96));
    f.setBold(bold);
    return f;
}

Qt::Alignment alignment(const FormControl& c)
{
    const Qt::Alignment across = c.align == Align::Centre  ? Qt::AlignHCenter
                                 : c.align == Align::Right ? Qt::AlignRight
                                                           : Qt::AlignLeft;
    // Wrapped text starts at the top of its rectangle and grows downwards; a single line sits in
    // the middle of its height.
    return across | (c.wraps ? Qt::AlignTop : Qt::AlignVCenter);
}

// The control must have a back colour, since it is read without a test. The fore colour is
// optional, and without one the palette's text colour stays.
void colourField(QWidget* w, const FormControl& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour(*c.back));
    if (c.fore)
        p.setColor(QPalette::Text, colour(*c.fore));
    w->setPalette(p);
}

// A style's gradient would wash a button's colour out: draw it flat in its
// colour, with a border and a pressed state of its own.
QString flatButtonStyle(FormColour back)
{
    // The colour goes in as its hex name: red 255, green 255, blue 192 gives #ffffc0. The thicker
    // border on focus shows keyboard users where they are.
    return QStringLiteral("QPushButton { background-color: %1; border: 1px solid #6a8a8a; border-radius: 3px; }"
                          "QPushButton:hover { border-color: #2f5f5f; }"
                          "QPushButton:pressed { background-color: #a0e0e0; }"
                          "QPushButton:focus { border: 2px solid #2f5f5f; }")
        .arg(colour(back).name());
}

// Empty for other keys, which eventFilter then leaves to the scroll bar, so that Tab, for one,
// still moves the focus.
std::optional<NavKey> navKey(int key)
{
    switch (key) {
    case Qt::Key_Left: return NavKey::Left;
    case Qt::Key_Right: return NavKey::Right;
    case Qt::Key_Up: return NavKey::Up;
    case Qt::Key_Down: return NavKey::Down;
    case Qt::Key_PageUp: return NavKey::PageUp;
    case Qt::Key_PageDown: return NavKey::PageDown;
    case Qt::Key_Home: return NavKey::Home;
    case Qt::Key_End: return NavKey::End;
    default: return std::nullopt;
    }
}

} // namespace

SetupDialog::SetupDialog(SettingsStore& store, MidiPlayer& player, FileReplacer& files, DataFolder folder,
                         SetupHost* host, QWidget* parent, IdleSetupHost* idleHost)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    if (!host) {
        m_ownHost = std::make_unique<QtSetupHost>(this);
        host = m_ownHost.get();
    }
    // The types offered are those this system's readers report.
    m_setup = std::make_unique<Setup>(store, *host, player, files, std::move(folder), m_names,
                                      PictureTypes(linuxPictureEndings()));
    // A zero interval runs whenever the event queue is empty: input and
    // painting go first, the folder is read in between.
    m_scanTimer.setInterval(0);
    // Each tick is one call of scanFor. Going through forward shows what it changed and lets
    // followScan stop the timer once Setup no longer scans.
    connect(&m_scanTimer, &QTimer::timeout, this, [this] { forward([&] { m_setup->scanFor(); }); });

    setFont(formFont());
    build();
    if (!idleHost) {
        m_idleHost = std::make_unique<QtIdleSetupHost>();
        idleHost = m_idleHost.get();
    }
    // Under the tab's last choice and its note, whichever lies lowest.
    const int displayPage = pageOf(*formControl("lblDisplayTitle"));
    // Measured in twips, like the table. If the lowest control starts at 3000 and is 300 high,
    // bottom is 3300; with the gap of 150 the idle controls start at 3450 twips, or pixel 230.
    int bottom = 0;
    for (const FormControl& c : setupForm()) {
        if (c.kind != ControlKind::Page && pageOf(c) == displayPage)
            bottom = std::max(bottom, rectOnPage(c).y + rectOnPage(c).cy);
    }
    // Picture4 is looked up by object name, which build assigns, so this has to follow build.
    m_idle = new IdleControls(findChild<QWidget*>(QStringLiteral("Picture4")), px(bottom + 150), store, *idleHost);
    placeOnScreen();

    // The load comes after build because refresh writes the loaded state into widgets that must
    // exist by then.
    m_setup->Form_Load();
    refresh();
}

// Covers a dialog destroyed without being closed. After a close, done has already called
// Form_Unload and this calls it again, so Form_Unload has to bear being run twice.
SetupDialog::~SetupDialog()
{
    m_setup->Form_Unload();
}

// Works in one pass over the table, so the table's order matters: a container must precede its
// children, or containers.at throws, and the tab control must precede its pages. The Form entry
// makes no widget; it describes the dialog itself.
void SetupDialog::build()
{
    std::map<std::string_view, QWidget*> containers;
    QTabWidget* tabs = nullptr;
    for (const FormControl& c : setupForm()) {
        if (c.kind == ControlKind::Form) {
            setObjectName(text(c.name));
            setWindowTitle(text(c.caption));
            setFixedSize(px(c.rect.cx), px(c.rect.cy));
            continue;
        }
        QWidget* parent = c.parent.empty() ? this : containers.at(c.parent);
        QWidget* w = nullptr;
        if (c.kind == ControlKind::Page) {
            // A page gets no geometry of its own: the tab widget takes it over and sizes it.
            w = new QWidget;
            tabs->addTab(w, text(c.caption));
        } else {
            w = create(c, parent);
            w->setGeometry(pixels(c.rect));
        }
        if (c.kind == ControlKind::Tabs)
            tabs = static_cast<QTabWidget*>(w);
        w->setObjectName(QString::fromStdString(controlName(c)));
        if (!c.tooltip.empty())
            w->setToolTip(text(c.tooltip));
        if (c.bold)
            w->setFont(formFont(true));
        containers[c.name] = w;
        // The address of the table entry is kept here and in the signal handlers, so the table
        // must outlive the dialog.
        m_controls.emplace_back(&c, w);
        // Connected last, so the starting values that create sets, such as a scroll bar's minimum,
        // do not reach Setup as changes made by the user.
        connectControl(c, w);
    }
    tabs->setCurrentIndex(0);
}

// Makes the bare widget for one entry; build adds geometry, name and tooltip. The list box and the
// combo box are also kept in m_list and m_soundOff, so the code counts on the table having one of
// each.
QWidget* SetupDialog::create(const FormControl& c, QWidget* parent)
{
    switch (c.kind) {
    case ControlKind::Tabs: return new QTabWidget(parent);
    case ControlKind::Frame: return new QGroupBox(text(c.caption), parent);
    case ControlKind::Label: {
        auto* l = new QLabel(text(c.caption), parent);
        l->setAlignment(alignment(c));
        l->setWordWrap(c.wraps);
        return l;
    }
    case ControlKind::Button: {
        auto* b = new QPushButton(text(c.caption), parent);
        // Enter must not press whichever button happens to be the default.
        b->setAutoDefault(false);
        if (c.back)
            b->setStyleSheet(flatButtonStyle(*c.back));
        return b;
    }
    case ControlKind::Option: return new QRadioButton(text(c.caption), parent);
    case ControlKind::Check: {
        auto* b = new QCheckBox(text(c.caption), parent);
        // A caption broken over lines is still one name to a screen reader.
        if (c.caption.find('\n') != std::string_view::npos)
            b->setAccessibleName(text(c.caption).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return b;
    }
    case ControlKind::ScrollBar: {
        auto* s = new QScrollBar(Qt::Horizontal, parent);
        const ScrollRange range = scrollRange(c.name);
        s->setRange(range.min, range.max);
        s->setSingleStep(range.smallStep);
        s->setPageStep(range.largeStep);
        s->setValue(range.min);
        // Qt's scroll bars refuse the focus; these must be reachable by Tab
        // and move with the keys.
        s->setFocusPolicy(Qt::StrongFocus);
        // Sends the bar's key presses through eventFilter, so that Setup, not Qt, decides how far
        // a key moves it.
        s->installEventFilter(this);
        return s;
    }
    case ControlKind::TextBox: {
        auto* e = new QLineEdit(parent);
        e->setAlignment(alignment(c));
        colourField(e, c);
        return e;
    }
    case ControlKind::ListBox: {
        m_list = new QListWidget(parent);
        m_list->setSelectionMode(QAbstractItemView::SingleSelection);
        m_list->setUniformItemSizes(true);
        colourField(m_list, c);
        return m_list;
    }
    case ControlKind::Combo: {
        m_soundOff = new QComboBox(parent);
        // Must come before the uses of lineEdit() below: a combo box has an edit field only while
        // it is editable.
        m_soundOff->setEditable(true);
        // Without this, Enter would add the typed text to the list as a new item.
        m_soundOff->setInsertPolicy(QComboBox::NoInsert);
        m_soundOff->setMaxVisibleItems(c.listRows);
        for (const auto& item : soundOffItems())
            m_soundOff->addItem(QString::fromStdString(item));
        colourField(m_soundOff, c);
        colourField(m_soundOff->lineEdit(), c);
        // The combo box holds the focus and hands its key and focus events
        // to its edit field directly, so both are watched.
        m_soundOff->installEventFilter(this);
        m_soundOff->lineEdit()->installEventFilter(this);
        return m_soundOff;
    }
    // build handles Form and Page itself, so of these three only a Panel gets here and becomes a
    // plain widget.
    case ControlKind::Form:
    case ControlKind::Page:
    case ControlKind::Panel: break;
    }
    return new QWidget(parent);
}

void SetupDialog::connectControl(const FormControl& c, QWidget* w)
{
    switch (c.kind) {
    case ControlKind::Button:
        connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this, [this, &c] {
            bool close = false;
            // The answer is only noted inside forward and acted on afterwards, so the refresh is
            // over before accept unloads Setup.
            forward([&] { close = m_setup->clicked(c); });
            if (close)
                accept();
        });
        break;
    case ControlKind::Option:
    case ControlKind::Check:
        // A radio button that goes off because another went on is toggled too, so Setup hears 0
        // for the one and 1 for the other.
        connect(static_cast<QAbstractButton*>(w), &QAbstractButton::toggled, this,
                [this, &c](bool on) { forward([&] { m_setup->changed(c, on ? 1 : 0); }); });
        break;
    case ControlKind::ScrollBar:
        connect(static_cast<QScrollBar*>(w), &QScrollBar::valueChanged, this,
                [this, &c](int v) { forward([&] { m_setup->changed(c, v); }); });
        break;
    case ControlKind::ListBox:
        // The highlighted entry, not Qt's current row: Ctrl+click can take
        // the highlight away and leave the current row where it was.
        connect(m_list, &QListWidget::itemSelectionChanged, this, [this, &c] {
            const QList<QListWidgetItem*> selected = m_list->selectedItems();
            // No highlight is passed on as -1, the same sign refreshList reads from ListIndex.
            const int row = selected.isEmpty() ? -1 : m_list->row(selected.front());
            forward([&] { m_setup->changed(c, row); });
        });
        break;
    case ControlKind::Combo:
        // Qt activates an item for typed text too, on Enter or on leaving
        // the field; eventFilter tells those apart, and typed text is no choice.
        connect(m_soundOff, &QComboBox::activated, this, [this](int index) {
            if (!m_soundOffTyped)
                forward([&] { m_setup->cboSoundOff_Chosen(index); });
        });
        break;
    default: break;
    }
}

// Needs the final width and height, which build fixes, so it must run after it.
void SetupDialog::placeOnScreen()
{
    std::vector<Monitor> monitors;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* s : QGuiApplication::screens()) {
        // The available area leaves out panels and taskbars, where the desktop reports them.
        const QRect r = s->availableGeometry();
        monitors.push_back({{r.x(), r.y(), r.width(), r.height()}, s == primary});
    }
    const QPoint pointer = QCursor::pos();
    const auto [x, y] = dialogPosition(monitors, pointer.x(), pointer.y(), width(), height());
    move(x, y);
}

// The order matters: the handler changes Setup's state, refresh shows it, and followScan reacts to
// a scan the handler may have started or ended. A new event handler that calls Setup directly
// would leave the widgets showing old values.
template <class F> void SetupDialog::forward(F handler)
{
    handler();
    refresh();
    followScan();
}

// Stopping matters as much as starting: with its zero interval, a timer left running would keep a
// processor core busy for nothing.
void SetupDialog::followScan()
{
    if (m_setup->scanning() && !m_scanTimer.isActive())
        m_scanTimer.start();
    else if (!m_setup->scanning())
        m_scanTimer.stop();
}

void SetupDialog::refreshList()
{
    const SetupControls& c = m_setup->controls();
    const QSignalBlocker block(m_list);
    // The rows are rebuilt only when the list's version has moved on. This runs after every
    // forwarded event, and clearing the list each time would be slow and lose the scroll position.
    if (m_shownListVersion != m_setup->listVersion()) {
        m_shownListVersion = m_setup->listVersion();
        m_list->clear();
        QStringList items;
        items.reserve(static_cast<qsizetype>(c.List1.size()));
        for (const auto& e : c.List1)
            items << QFile::decodeName(QByteArray::fromStdString(e)); // the bytes the file system names it by
        m_list->addItems(items);
    }
    if (c.ListIndex < 0) {
        // The current row and the highlight are separate in Qt, so both are cleared.
        m_list->setCurrentRow(-1);
        m_list->clearSelection();
    } else {
        m_list->setCurrentRow(c.ListIndex);
    }
}

void SetupDialog::refresh()
{
    refreshList();
    for (const auto& [c, w] : m_controls) {
        const Setup::Shown shown = m_setup->shown(*c);
        // Holds back the widget's own signals while it is written; otherwise setValue on a scroll
        // bar would return through changed as if the user had moved it.
        const QSignalBlocker block(w);
        if (w->isEnabled() != shown.enabled)
            w->setEnabled(shown.enabled);
        switch (c->kind) {
        case ControlKind::Label:
            // A label without a text from Setup keeps its caption from the table, whereas a text
            // box without one is emptied.
            if (shown.text)
                static_cast<QLabel*>(w)->setText(QString::fromStdString(*shown.text));
            break;
        case ControlKind::TextBox:
            static_cast<QLineEdit*>(w)->setText(QString::fromStdString(shown.text.value_or("")));
            break;
        case ControlKind::Option:
            // An exclusive group is switched by its member going on.
            if (shown.value == 1)
                static_cast<QAbstractButton*>(w)->setChecked(true);
            break;
        case ControlKind::Check: static_cast<QAbstractButton*>(w)->setChecked(shown.value == 1); break;
        case ControlKind::ScrollBar: static_cast<QScrollBar*>(w)->setValue(shown.value); break;
        case ControlKind::Combo: {
            // The field is rewritten only when set returns true. Doing it on every refresh would
            // throw the cursor to the end while the user types.
            if (!m_soundOffEcho.set(shown.text))
                break;
            const std::string now = shown.text.value_or("");
            const QString t = QString::fromStdString(now);
            // Text that is not in the list gives -1, which deselects the item and empties the edit
            // field. The text must therefore be set after the index, not before.
            m_soundOff->setCurrentIndex(m_soundOff->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive));
            m_soundOff->setEditText(t);
            break;
        }
        default: break;
        }
    }
}

// Replaces QDialog's own handling, where Escape rejects at once and Enter presses the default
// button. Here Setup decides, and if it agrees both keys end in accept, so the dialog's result
// does not tell them apart.
void SetupDialog::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        bool close = false;
        forward([&] {
            close = m_setup->command(key == Qt::Key_Escape ? DialogCommand::EscapeKey : DialogCommand::EnterKey);
        });
        if (close)
            accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// When Setup agrees, QDialog's handler rejects the dialog, which leads to done. An ignored event
// keeps the window open.
void SetupDialog::closeEvent(QCloseEvent* event)
{
    bool close = false;
    forward([&] { close = m_setup->command(DialogCommand::CloseBox); });
    if (close)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

bool SetupDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* bar = qobject_cast<QScrollBar*>(watched);
    if (bar && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto nav = navKey(key->key());
        // Arrows on the numeric keypad carry KeypadModifier, so that one is disregarded; with
        // Shift or Ctrl held, the key goes to the bar as usual.
        if ((key->modifiers() & ~Qt::KeypadModifier) || !nav)
            return false;
        for (const auto& [c, w] : m_controls) {
            if (w == bar)
                forward([&] { m_setup->scrolled(*c, scrollKeyAction(*nav)); });
        }
        // The key is used up here. Setup has computed the new value and refresh has set it, so
        // letting the bar act as well would move it twice.
        return true;
    }
    // The two ways to finish typing: leaving the field, or pressing Enter in it.
    const bool typedCommit =
        event->type() == QEvent::FocusOut ||
        (event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter));
    const bool soundOff = m_soundOff && (watched == m_soundOff || watched == m_soundOff->lineEdit());
    if (soundOff && typedCommit && !m_soundOffTyped) {
        // The edit field handles the event here, so that whatever the combo
        // box activates while it does is known to come from typed text.
        const QScopedValueRollback typed(m_soundOffTyped, true);
        // A direct call to event() bypasses event filters, so this does not come back here for the
        // same event. Since the event is then dealt with, returning false would deliver it a
        // second time.
        watched->event(event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Both accept and reject end here, so Setup is unloaded whichever way the dialog closes, and
// before it is hidden.
void SetupDialog::done(int result)
{
    m_setup->Form_Unload();
    QDialog::done(result);
}

} // namespace quillmere
