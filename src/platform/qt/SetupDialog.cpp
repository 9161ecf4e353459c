#include "SetupDialog.h"

#include <QCheckBox>
#include <QComboBox>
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

#include <optional>

#include "QtSetupHost.h"
#include "settings/Product.h"

namespace quillmere {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kYellow(255, 255, 0);
const QColor kPalePink(255, 192, 255);
const QColor kLightCyan(192, 255, 255);

// Twips of the dialog's fixed outline, in pixels at 15 twips a pixel.
constexpr int px(int twips)
{
    return twips / 15;
}

QFont arial(bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    // Pixels, not points: the layout is in pixels and must not grow with the
    // screen's reported resolution.
    f.setPixelSize(12);
    f.setBold(bold);
    return f;
}

template <class W> W* make(QWidget* parent, const char* name, QRect geometry)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect geometry,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, bool bold = false)
{
    auto* l = make<QLabel>(parent, name, geometry);
    l->setText(text);
    l->setAlignment(align);
    l->setFont(arial(bold));
    l->setWordWrap(geometry.height() > 24);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    auto* b = make<QPushButton>(parent, name, geometry);
    b->setText(caption);
    // Enter must not press whichever button happens to be the default.
    b->setAutoDefault(false);
    return b;
}

void navyField(QWidget* w, const QColor& text)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, kNavy);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
}

QString listText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

SetupDialog::SetupDialog(SettingsStore& store, MidiPlayer& player, FileReplacer& files, DataFolder folder,
                         SetupHost* host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    if (!host) {
        m_ownHost = std::make_unique<QtSetupHost>(this);
        host = m_ownHost.get();
    }
    m_setup = std::make_unique<Setup>(store, *host, player, files, std::move(folder));

    setObjectName(QStringLiteral("Setup"));
    setWindowTitle(QString::fromUtf8(kProductName) + QStringLiteral(" Setup"));
    setFont(arial());
    setFixedSize(px(9060), px(6825));
    build();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_setup->Form_Load();
    refresh();
}

SetupDialog::~SetupDialog()
{
    if (!m_unloaded)
        m_setup->Form_Unload();
}

void SetupDialog::build()
{
    SSTab1 = make<QTabWidget>(this, "SSTab1", QRect(px(60), px(60), px(8955), px(6105)));
    auto* options = new QWidget;
    options->setObjectName(QStringLiteral("Picture1"));
    auto* music = new QWidget;
    music->setObjectName(QStringLiteral("Picture2"));
    SSTab1->addTab(options, QStringLiteral("Options"));
    SSTab1->addTab(music, QStringLiteral("Music"));
    SSTab1->setCurrentIndex(0);
    buildOptions(options);
    buildMusic(music);
    buildButtonRow(make<QWidget>(this, "Picture3", QRect(0, px(6105), px(9060), px(720))));
}

void SetupDialog::buildOptions(QWidget* page)
{
    // Left column: the two frames.
    auto* frame1 = make<QGroupBox>(page, "Frame1", QRect(8, 6, 170, 100));
    frame1->setTitle(QStringLiteral(" BACK COLOR "));
    frame1->setToolTip(QStringLiteral(
        "If your picture file does not fill the entire screen this color will serve as the background"));
    const char* optNames[] = {"OptBG0", "OptBG1", "OptBG2"};
    const char* optCaptions[] = {"White", "Black", "Gray"};
    for (int i = 0; i < 3; ++i) {
        OptBG[i] = make<QRadioButton>(frame1, optNames[i], QRect(14, 22 + i * 24, 140, 22));
        OptBG[i]->setText(QString::fromLatin1(optCaptions[i]));
        connect(OptBG[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                forward([&] { m_setup->OptBG_Click(i); });
        });
    }
    auto* frame6 = make<QGroupBox>(page, "Frame6", QRect(8, 114, 170, 54));
    frame6->setTitle(QStringLiteral("CALENDAR / CLOCK"));
    chkCalendar = make<QCheckBox>(frame6, "chkCalendar", QRect(14, 24, 140, 22));
    chkCalendar->setText(QStringLiteral("Show"));
    connect(chkCalendar, &QCheckBox::toggled, this,
            [this](bool on) { forward([&] { m_setup->chkCalendar_Click(on ? 1 : 0); }); });

    // Middle column: delay over mouse sensitivity.
    const int mx = 196, mw = 204;
    const Qt::Alignment centre = Qt::AlignCenter;
    label(page, "lblDelayTitle", QStringLiteral("DELAY TIMER (seconds)"), QRect(mx, 8, mw, 20), centre, true)
        ->setToolTip(QStringLiteral("Timer a picture will stay on the screen before the next picture is painted"));
    hsbDelay = make<QScrollBar>(page, "hsbDelay", QRect(mx, 30, mw, 18));
    hsbDelay->setOrientation(Qt::Horizontal);
    hsbDelay->setRange(DelayMin, DelayMax);
    hsbDelay->setSingleStep(1);
    hsbDelay->setPageStep(1);
    hsbDelay->setValue(0);
    // Qt's scroll bars refuse the focus; these must be reachable by Tab and
    // move with the arrows, Page Up/Down, Home and End.
    hsbDelay->setFocusPolicy(Qt::StrongFocus);
    hsbDelay->installEventFilter(this);
    connect(hsbDelay, &QScrollBar::valueChanged, this, [this](int v) { forward([&] { m_setup->hsbDelay_Change(v); }); });
    lblDelay = label(page, "lblDelay", QStringLiteral("0"), QRect(mx, 50, mw, 20), centre);
    label(page, "lblTimeBetween", QStringLiteral("Time between pictures"), QRect(mx, 70, mw, 20), centre);

    label(page, "lblMouseTitle", QStringLiteral("MOUSE SENSITIVITY"), QRect(mx, 100, mw, 20), centre, true)
        ->setToolTip(QStringLiteral("How hard or soft you move the mouse to end the screensaver"));
    hsbMouseS = make<QScrollBar>(page, "hsbMouseS", QRect(mx, 122, mw, 18));
    hsbMouseS->setOrientation(Qt::Horizontal);
    hsbMouseS->setRange(MouseSenMin, MouseSenMax);
    hsbMouseS->setSingleStep(1);
    hsbMouseS->setPageStep(1);
    hsbMouseS->setValue(2);
    hsbMouseS->setFocusPolicy(Qt::StrongFocus);
    hsbMouseS->installEventFilter(this);
    connect(hsbMouseS, &QScrollBar::valueChanged, this,
            [this](int v) { forward([&] { m_setup->hsbMouseS_Change(v); }); });
    label(page, "lblLight", QStringLiteral("Light Touch"), QRect(mx, 146, 76, 22));
    txtMouseS = make<QLineEdit>(page, "txtMouseS", QRect(mx + 78, 145, 48, 24));
    txtMouseS->setAlignment(Qt::AlignCenter);
    navyField(txtMouseS, kPalePink);
    label(page, "lblHeavy", QStringLiteral("HeavyTouch"), QRect(mx + 128, 146, 76, 22),
          Qt::AlignRight | Qt::AlignVCenter);

    // Right column: restore and the saver's one key.
    auto* restore = button(page, "cmdRestore", QStringLiteral("&Restore Settings"), QRect(420, 8, 160, 30));
    connect(restore, &QPushButton::clicked, this, [this] { forward([&] { m_setup->cmdRestore_Click(); }); });
    label(page, "lblRunning", QStringLiteral("While the screensaver is running"), QRect(420, 52, 160, 36),
          Qt::AlignLeft | Qt::AlignTop, true);
    label(page, "lblSpacebar", QStringLiteral("Press the SPACEBAR to advance to the next picture"),
          QRect(420, 92, 160, 36), Qt::AlignLeft | Qt::AlignTop);

    // Beyond the classic controls, in the free space under the hint: the
    // caption breaks into two lines to stay inside the column.
    chkFitLarge = make<QCheckBox>(page, "chkFitLarge", QRect(420, 134, 168, 38));
    chkFitLarge->setText(QStringLiteral("Fit large pictures\nto the screen"));
    chkFitLarge->setAccessibleName(QStringLiteral("Fit large pictures to the screen"));
    connect(chkFitLarge, &QCheckBox::toggled, this,
            [this](bool on) { forward([&] { m_setup->chkFitLarge_Click(on ? 1 : 0); }); });

    // The picture list across the full width, its buttons and count below.
    List1 = make<QListWidget>(page, "List1", QRect(8, 178, 574, 148));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setUniformItemSizes(true);
    List1->setToolTip(QStringLiteral("Add your pictures here. Click the ADD FILES button below"));
    navyField(List1, kYellow);
    // The highlighted entry, not Qt's current row: Ctrl+click can take the
    // highlight away and leave the current row where it was.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = List1->selectedItems();
        const int row = selected.isEmpty() ? -1 : List1->row(selected.front());
        forward([&] { m_setup->List1_Click(row); });
    });

    const int by = 334;
    auto* add = button(page, "CmdAdd", QStringLiteral("&Add Files"), QRect(8, by, 100, 28));
    add->setToolTip(QStringLiteral("Add your pictures"));
    connect(add, &QPushButton::clicked, this, [this] { forward([&] { m_setup->CmdAdd_Click(); }); });
    auto* clear = button(page, "cmdClear", QStringLiteral("&Clear All"), QRect(116, by, 100, 28));
    clear->setToolTip(QStringLiteral("Clear the entire list"));
    connect(clear, &QPushButton::clicked, this, [this] { forward([&] { m_setup->cmdClear_Click(); }); });
    auto* del = button(page, "CmdDelete", QStringLiteral("&Delete File"), QRect(224, by, 100, 28));
    del->setToolTip(QStringLiteral("Highlight a picture file and then click DELETE FILE button"));
    connect(del, &QPushButton::clicked, this, [this] { forward([&] { m_setup->CmdDelete_Click(); }); });
    lblNum = label(page, "lblNum", QString(), QRect(340, by, 56, 28), Qt::AlignRight | Qt::AlignVCenter, true);
    label(page, "lblFilesInList", QStringLiteral("Files in List"), QRect(402, by, 120, 28));
}

void SetupDialog::buildMusic(QWidget* page)
{
    chkMusic = make<QCheckBox>(page, "chkMusic", QRect(12, 10, 160, 24));
    chkMusic->setText(QStringLiteral("PLAY MUSIC"));
    chkMusic->setFont(arial(true));
    chkMusic->setToolTip(QStringLiteral("Turn the music on or off"));
    connect(chkMusic, &QCheckBox::toggled, this, [this](bool on) { forward([&] { m_setup->chkMusic_Click(on ? 1 : 0); }); });

    // Files 1 to 5 down the left column, 6 to 10 down the right.
    for (int i = 0; i < 10; ++i) {
        const int x = i < 5 ? 24 : 224;
        const int y = 48 + (i % 5) * 36;
        const QByteArray chkName = "chkMidi" + QByteArray::number(i);
        const QByteArray testName = "cmdTest" + QByteArray::number(i);
        chkMidi[i] = make<QCheckBox>(page, chkName.constData(), QRect(x, y + 3, 80, 22));
        chkMidi[i]->setText(QStringLiteral("MIDI %1").arg(i + 1));
        connect(chkMidi[i], &QCheckBox::toggled, this,
                [this, i](bool on) { forward([&] { m_setup->chkMidi_Click(i, on ? 1 : 0); }); });
        auto* test = button(page, testName.constData(), QStringLiteral("Test MIDI"), QRect(x + 84, y, 90, 28));
        connect(test, &QPushButton::clicked, this, [this, i] { forward([&] { m_setup->cmdTest_Click(i); }); });
    }
    auto* stop = button(page, "Command1", QStringLiteral("Stop MIDI Test"), QRect(108, 234, 290, 28));
    connect(stop, &QPushButton::clicked, this, [this] { forward([&] { m_setup->Command1_Click(); }); });

    label(page, "lblStopSound", QStringLiteral("Stop sound after:"), QRect(24, 300, 110, 26));
    cboSoundOff = make<QComboBox>(page, "cboSoundOff", QRect(136, 300, 76, 26));
    cboSoundOff->setEditable(true);
    cboSoundOff->setInsertPolicy(QComboBox::NoInsert);
    cboSoundOff->setMaxVisibleItems(20);
    for (const auto& item : soundOffItems())
        cboSoundOff->addItem(QString::fromStdString(item));
    navyField(cboSoundOff, kPalePink);
    navyField(cboSoundOff->lineEdit(), kPalePink);
    // Only a choice from the list is stored; typed text is not, even when the
    // combo box turns it into one of its items on Enter or on leaving.
    cboSoundOff->installEventFilter(this);
    cboSoundOff->lineEdit()->installEventFilter(this);
    connect(cboSoundOff, &QComboBox::activated, this, [this](int index) {
        if (m_soundOffTyped)
            return;
        const std::string text = cboSoundOff->itemText(index).toStdString();
        forward([&] { m_setup->cboSoundOff_Click(text); });
    });
    label(page, "lblMinutes", QStringLiteral("minute(s)"), QRect(218, 300, 80, 26));

    label(page, "lblMusicRunning", QStringLiteral("While the screensaver is running:"), QRect(424, 48, 160, 36),
          Qt::AlignLeft | Qt::AlignTop, true);
    const char* keyNames[] = {"lblKeyQ", "lblKeyN", "lblKeyS"};
    const char* keyTexts[] = {"\"Q\" Key: Stops the Music", "\"N\" Key: Next Song", "\"S\" Key: Start the Music"};
    for (int i = 0; i < 3; ++i)
        label(page, keyNames[i], QString::fromLatin1(keyTexts[i]), QRect(424, 92 + i * 26, 164, 22));
}

void SetupDialog::buildButtonRow(QWidget* row)
{
    auto* about = button(row, "cmdAbout", QStringLiteral("&About"), QRect(px(1485), 10, 76, 28));
    auto* help = button(row, "cmdHelp", QStringLiteral("&Help"), QRect(px(6765), 10, 66, 28));
    help->setToolTip(QStringLiteral("An Internet connection must be made first"));
    help->setFont(arial(true));
    auto* ok = button(row, "cmdOK", QStringLiteral("&Close"), QRect(px(7815), 10, 76, 28));
    ok->setToolTip(QStringLiteral("Exit"));
    ok->setFont(arial(true));
    // A style's gradient would wash the colour out: draw the row's buttons flat
    // in light cyan, with a border and a pressed state of their own.
    const QString cyan = QStringLiteral(
        "QPushButton { background-color: %1; border: 1px solid #6a8a8a; border-radius: 3px; }"
        "QPushButton:hover { border-color: #2f5f5f; }"
        "QPushButton:pressed { background-color: #a0e0e0; }"
        "QPushButton:focus { border: 2px solid #2f5f5f; }")
                             .arg(kLightCyan.name());
    for (QPushButton* b : {about, help, ok})
        b->setStyleSheet(cyan);
    connect(about, &QPushButton::clicked, this, [this] { forward([&] { m_setup->cmdAbout_Click(); }); });
    connect(help, &QPushButton::clicked, this, [this] { forward([&] { m_setup->cmdHelp_Click(); }); });
    connect(ok, &QPushButton::clicked, this, &SetupDialog::closeFromButton);
}

template <class F> void SetupDialog::forward(F handler)
{
    handler();
    refresh();
}

void SetupDialog::refresh()
{
    const SetupControls& c = m_setup->controls();
    {
        const QSignalBlocker block(List1);
        if (m_shownListVersion != m_setup->listVersion()) {
            m_shownListVersion = m_setup->listVersion();
            List1->clear();
            QStringList items;
            items.reserve(static_cast<qsizetype>(c.List1.size()));
            for (const auto& e : c.List1)
                items << listText(e);
            List1->addItems(items);
        }
        if (c.ListIndex < 0) {
            List1->setCurrentRow(-1);
            List1->clearSelection();
        } else {
            List1->setCurrentRow(c.ListIndex);
        }
    }
    lblNum->setText(QString::fromStdString(c.lblNum));
    lblDelay->setText(QString::fromStdString(c.lblDelay));
    txtMouseS->setText(QString::fromStdString(c.txtMouseS));
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker block(OptBG[i]);
        if (c.OptBG == i)
            OptBG[i]->setChecked(true);
    }
    {
        const QSignalBlocker a(hsbDelay), b(hsbMouseS), d(chkCalendar), e(chkMusic), f(chkFitLarge);
        hsbDelay->setValue(c.hsbDelay);
        hsbMouseS->setValue(c.hsbMouseS);
        chkCalendar->setChecked(c.chkCalendar == 1);
        chkFitLarge->setChecked(c.chkFitLarge == 1);
        chkMusic->setChecked(c.chkMusic == 1);
    }
    for (int i = 0; i < 10; ++i) {
        const QSignalBlocker block(chkMidi[i]);
        chkMidi[i]->setChecked(c.chkMidi[i] == 1);
    }
    // Leave text the user is typing alone unless the stored choice changed.
    if (m_shownSoundOff != c.cboSoundOff) {
        m_shownSoundOff = c.cboSoundOff;
        const QSignalBlocker block(cboSoundOff);
        const QString text = QString::fromStdString(c.cboSoundOff);
        const int index = cboSoundOff->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        cboSoundOff->setCurrentIndex(index);
        cboSoundOff->setEditText(text);
    }
}

void SetupDialog::closeFromButton()
{
    if (m_setup->cmdOK_Click())
        accept();
}

void SetupDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape acts as the Close button, so an empty list is still asked about.
    if (event->key() == Qt::Key_Escape) {
        closeFromButton();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace {

// A horizontal scroll bar's keys as users know them: Left, Up and Page Up
// towards the minimum, Right, Down and Page Down towards the maximum. (Qt's
// scroll bars move the other way for Right and Page Down.)
std::optional<QAbstractSlider::SliderAction> scrollBarAction(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up: return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_Right:
    case Qt::Key_Down: return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_PageUp: return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_PageDown: return QAbstractSlider::SliderPageStepAdd;
    case Qt::Key_Home: return QAbstractSlider::SliderToMinimum;
    case Qt::Key_End: return QAbstractSlider::SliderToMaximum;
    default: return std::nullopt;
    }
}

} // namespace

bool SetupDialog::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == hsbDelay || watched == hsbMouseS) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (const auto action = scrollBarAction(key->key())) {
            static_cast<QScrollBar*>(watched)->triggerAction(*action);
            return true;
        }
        return false;
    }
    const bool typedCommit =
        event->type() == QEvent::FocusOut ||
        (event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter));
    // The combo box holds the focus and hands its key and focus events to
    // its edit field directly, so both are watched.
    const bool soundOff = cboSoundOff && (watched == cboSoundOff || watched == cboSoundOff->lineEdit());
    if (soundOff && typedCommit && !m_soundOffTyped) {
        // The edit field handles the event here, so that whatever the combo
        // box activates while it does is known to come from typed text.
        const QScopedValueRollback typed(m_soundOffTyped, true);
        watched->event(event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SetupDialog::done(int result)
{
    if (!m_unloaded) {
        m_unloaded = true;
        m_setup->Form_Unload();
    }
    QDialog::done(result);
}

} // namespace quillmere
