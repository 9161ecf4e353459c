#include "QtSetupHost.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "config/SelectedFiles.h"
#include "saver/PictureFile.h"

namespace quillmere {

QString QtSetupHost::displayText(const std::string& text)
{
    QString s = QString::fromStdString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

void QtSetupHost::message(const std::string& text, const std::string& title, MessageIcon icon)
{
    const QMessageBox::Icon qtIcon = icon == MessageIcon::Stop      ? QMessageBox::Critical
                                     : icon == MessageIcon::Warning ? QMessageBox::Warning
                                                                    : QMessageBox::NoIcon;
    QMessageBox box(qtIcon, QString::fromStdString(title), displayText(text), QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtSetupHost::askYesNo(const std::string& text, const std::string& title)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), displayText(text),
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

std::string QtSetupHost::chooseFiles()
{
    QFileDialog dlg(m_parent);
    dlg.setFileMode(QFileDialog::ExistingFiles);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    // The core's choices. Qt reads a filter's patterns from its last
    // parentheses, space-separated; the description before them is what the
    // dialog shows. The patterns match without regard to case.
    QStringList filters;
    for (const FileFilterChoice& choice : pictureFileFilter())
        filters << QString::fromStdString(choice.description + " (" + choice.patternList(' ') + ")");
    dlg.setOption(QFileDialog::HideNameFilterDetails);
    dlg.setNameFilters(filters);
    dlg.selectNameFilter(dlg.nameFilters().front());
    dlg.selectFile(QString());
    if (dlg.exec() != QDialog::Accepted)
        return {};
    std::vector<std::string> paths;
    for (const QString& p : dlg.selectedFiles())
        paths.push_back(QFile::encodeName(p).toStdString()); // the bytes the file system names it by
    return fileDialogResult(paths);
}

void QtSetupHost::openUrl(const std::string& address)
{
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

} // namespace quillmere
