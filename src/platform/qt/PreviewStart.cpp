#include "ModeStarts.h"

#include <QApplication>
#include <QWindow>

#include <memory>

#include "ForeignWindowFollower.h"
#include "PreviewWindow.h"
#include "startup/PreviewForm.h"

namespace quillmere {

namespace {

class QtPreviewHost : public PreviewHost {
public:
    std::optional<ScreenRect> clientRect(std::int64_t parent) override
    {
        // Qt reports a foreign window's size as 0 x 0: ask the X server.
        m_host = ForeignWindowFollower::open(static_cast<std::uint64_t>(parent));
        if (!m_host)
            return std::nullopt;
        return ScreenRect{0, 0, m_host->size().width, m_host->size().height};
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

    ForeignWindowFollower& hostWindow() { return *m_host; }

private:
    std::unique_ptr<ForeignWindowFollower> m_host;
    // Qt's stand-in for the host's window; it must outlive our child window.
    std::unique_ptr<QWindow> m_parent;
    std::unique_ptr<PreviewWindow> m_window;
};

} // namespace

int runPreview(QApplication& app, std::int64_t parent)
{
    QtPreviewHost host;
    PreviewForm form(host);
    if (!form.start(parent))
        return 0;

    host.hostWindow().follow([&](x11::WindowSize size) { form.hostResized(size.width, size.height); });
    return app.exec();
}

} // namespace quillmere
