/*
 * Puts the setup dialog's questions to the user through modal Qt boxes and returns the answers as
 * plain values. Message and file calls block until the user closes the box, and a cancelled choice
 * comes back as an empty result. Texts cross as UTF-8, but file names go through QFile's encoding
 * functions, since their bytes need not be UTF-8.
 */
#include "QtSetupHost.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "setup/SelectedFiles.h"
#include "saver/PictureFile.h"

namespace quillmere {

namespace {

// The core's texts come with "\n" line breaks, as Qt shows them.
QString displayText(const std::string& text)
{
    return QString::fromStdString(text);
}


void showMessage(QWidget* parent, const QString& text, const std::string& title, MessageIcon icon)
{
    const QMessageBox::Icon qtIcon = icon == MessageIcon::Stop      ? QMessageBox::Critical
                                     : icon == MessageIcon::Warning ? QMessageBox::Warning
                                                                    : QMessageBox::NoIcon;
    QMessageBox box(qtIcon, QString::fromStdString(title), text, QMessageBox::Ok, parent);
    // Left to detect the format itself, Qt could render a text or file name holding something like
    // "<b>" as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

void QtSetupHost::message(const std::string& text, const std::string& title, MessageIcon icon)
{
    showMessage(m_parent, displayText(text), title, icon);
}

void QtSetupHost::messageNaming(const std::string& before, std::span<const std::filesystem::path> paths,
                                const std::string& after, const std::string& title, MessageIcon icon)
{
    // Each path ends with its own line break, so `after` starts on a fresh line; with no paths the
    // two texts simply join.
    QString text = displayText(before);
    for (const auto& p : paths)
        text += QFile::decodeName(QByteArray::fromStdString(p.string())) + QLatin1Char('\n');
    showMessage(m_parent, text + displayText(after), title, icon);
}

bool QtSetupHost::askYesNo(const std::string& text, const std::string& title)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), displayText(text),
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setTextFormat(Qt::PlainText);
    // Enter answers Yes; Escape or closing the box counts as No, so the result is true only for a
    // deliberate Yes.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

FileChoice QtSetupHost::chooseFiles(std::span<const FileFilter> filters)
{
    QFileDialog dlg(m_parent);
    dlg.setFileMode(QFileDialog::ExistingFiles);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    // Qt reads a filter's patterns from its last parentheses, space-separated,
    // and shows the text before them; the core's text is shown as it is.
    QStringList names;
    for (const FileFilter& f : filters) {
        QString patterns;
        for (const std::string& p : f.patterns)
            patterns += (patterns.isEmpty() ? QString() : QStringLiteral(" ")) + QString::fromStdString(p);
        // Label "Pictures" with patterns "*.jpg" and "*.bmp" gives "Pictures (*.jpg *.bmp)", of
        // which the user sees only "Pictures".
        names << QString::fromStdString(f.label) + QStringLiteral(" (") + patterns + QStringLiteral(")");
    }
    dlg.setOption(QFileDialog::HideNameFilterDetails);
    dlg.setNameFilters(names);
    // Needs at least one filter: front() on an empty list is undefined.
    dlg.selectNameFilter(dlg.nameFilters().front());
    dlg.selectFile(QString());
    if (dlg.exec() != QDialog::Accepted)
        return {};
    std::vector<std::string> paths;
    for (const QString& p : dlg.selectedFiles())
        paths.push_back(QFile::encodeName(p).toStdString()); // the bytes the file system names it by
    return FileChoice{fileDialogResult(paths)};
}

std::filesystem::path QtSetupHost::chooseFolder(const std::string& title)
{
    const QString folder = QFileDialog::getExistingDirectory(m_parent, QString::fromStdString(title));
    if (folder.isEmpty())
        return {};
    return std::filesystem::path(QFile::encodeName(folder).toStdString()); // the bytes the file system names it by
}

void QtSetupHost::openUrl(const std::string& address)
{
    // Strict mode makes a malformed address an invalid URL instead of letting Qt repair it into
    // another one.
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

} // namespace quillmere
