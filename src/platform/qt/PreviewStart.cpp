#include "ModeStarts.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "PreviewWindow.h"
#include "platform/x11/ForeignWindowWatch.h"
#include "startup/PreviewForm.h"

namespace quillmere {

namespace {

class QtPreviewHost : public PreviewHost {
public:
    std::optional<ScreenRect> clientRect(std::int64_t parent) override
    {
        // Qt reports a foreign window's size as 0 x 0: ask the X server.
        m_watch = x11::ForeignWindowWatch::open(static_cast<std::uint64_t>(parent));
        if (!m_watch)
            return std::nullopt;
        return ScreenRect{0, 0, m_watch->size().width, m_watch->size().height};
    }
    void createWindow() override { m_window = std::make_unique<PreviewWindow>(); }
    void setCaption(const std::string& caption) override { m_window->setWindowTitle(QString::fromStdString(caption)); }
    void embedInto(std::int64_t parent) override
    {
        m_window->winId(); // the native window must exist before it can be re-parented
        m_parent.reset(QWindow::fromWinId(static_cast<WId>(parent)));
        m_window->windowHandle()->setParent(m_parent.get());
    }
    void placeAndShow(std::int32_t width, std::int32_t height) override
    {
        m_window->setGeometry(0, 0, width, height);
        m_window->show();
    }

    x11::ForeignWindowWatch& watch() { return *m_watch; }

private:
    std::unique_ptr<x11::ForeignWindowWatch> m_watch;
    // Qt's stand-in for the host's window; it must outlive our child window.
    std::unique_ptr<QWindow> m_parent;
    std::unique_ptr<PreviewWindow> m_window;
};

// The host's window is gone and ours went with it. Qt ignores quit() once its
// window has been destroyed behind its back, and there is nothing to save or
// clean up: end without running exit handlers, which could still talk to
// the destroyed window.
[[noreturn]] void endPreview()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace

int runPreview(QApplication& app, const std::string& normalisedCommand)
{
    QtPreviewHost host;
    PreviewForm form(host);
    if (!form.start(normalisedCommand))
        return 0;

    auto follow = [&] {
        if (!host.watch().update())
            endPreview();
        form.hostResized(host.watch().size().width, host.watch().size().height);
    };
    QSocketNotifier events(host.watch().fileDescriptor(), QSocketNotifier::Read);
    QObject::connect(&events, &QSocketNotifier::activated, follow);
    // Also ask now and then: an event can be lost, a failed query cannot.
    QTimer poll;
    poll.setInterval(250);
    QObject::connect(&poll, &QTimer::timeout, follow);
    poll.start();
    return app.exec();
}

} // namespace quillmere
