/*
 * Follows the power of the compositor's outputs and passes it on through two callbacks. global()
 * binds the power managers and the outputs, State::watch() gives an output its power object, and
 * that object's events end in State::report(), which calls `changed`. The constructor runs this as
 * far as the first modes; after that, events are handled when the caller runs dispatch(). An
 * Output is the listener data of its own proxies, so it has to outlive them at a fixed address.
 */
#include "OutputPower.h"

#include <cstring>
#include <vector>

#include <wayland-client.h>

#include "dpms-client.h"
#include "wlr-output-power-client.h"

namespace quillmere::wayland {

OutputPower kdeDpmsPower(std::uint32_t mode)
{
    // Whatever is not the on mode counts as dark, undefined values too: 2 gives Off, and so would
    // 7.
    return mode == ORG_KDE_KWIN_DPMS_MODE_ON ? OutputPower::On : OutputPower::Off;
}

std::optional<OutputPower> wlrOutputPower(std::uint32_t mode)
{
    switch (mode) {
    case ZWLR_OUTPUT_POWER_V1_MODE_ON: return OutputPower::On;
    case ZWLR_OUTPUT_POWER_V1_MODE_OFF: return OutputPower::Off;
    // A mode such as 2 gives nothing; wlrMode() then stays silent and the state last reported
    // stands.
    default: return std::nullopt;
    }
}

namespace {

struct Output {
    OutputPowerWatch::State* watch = nullptr;
    std::uint32_t global = 0;
    wl_output* proxy = nullptr;
    std::string name;
    org_kde_kwin_dpms* kde = nullptr;
    bool kdeSupported = false;
    // Empty until the first mode event, then kept, so a `done` after a change of one value still
    // finds both.
    std::optional<OutputPower> kdeMode;
    zwlr_output_power_v1* wlr = nullptr;
};

} // namespace

struct OutputPowerWatch::State {
    std::function<void(const std::string&, OutputPower)> changed;
    std::function<void(const std::string&)> gone;
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    org_kde_kwin_dpms_manager* kde = nullptr;
    zwlr_output_power_manager_v1* wlr = nullptr;
    // Held by pointer because the listeners keep an Output's address, which must survive the
    // vector growing.
    std::vector<std::unique_ptr<Output>> outputs;

    // A mode for an output whose name has not come yet is dropped, as the callbacks know outputs
    // by name alone.
    void report(const Output& o, OutputPower power)
    {
        if (!o.name.empty())
            changed(o.name, power);
    }
    void watch(Output& o);
    void release(Output& o);
};

namespace {

void kdeSupported(void* data, org_kde_kwin_dpms*, uint32_t supported)
{
    static_cast<Output*>(data)->kdeSupported = supported != 0;
}
void kdeMode(void* data, org_kde_kwin_dpms*, uint32_t mode)
{
    // Only stored: kdeDone() reports once the support flag and the mode have both come.
    static_cast<Output*>(data)->kdeMode = kdeDpmsPower(mode);
}
void kdeDone(void* data, org_kde_kwin_dpms*)
{
    auto* o = static_cast<Output*>(data);
    // An output that cannot go dark says nothing of whether it is seen.
    if (o->kdeSupported && o->kdeMode)
        o->watch->report(*o, *o->kdeMode);
}
const org_kde_kwin_dpms_listener kKdeListener = {kdeSupported, kdeMode, kdeDone};

void wlrMode(void* data, zwlr_output_power_v1*, uint32_t mode)
{
    auto* o = static_cast<Output*>(data);
    if (const auto power = wlrOutputPower(mode))
        o->watch->report(*o, *power);
}
void wlrFailed(void*, zwlr_output_power_v1*) {}
const zwlr_output_power_v1_listener kWlrListener = {wlrMode, wlrFailed};

// libwayland aborts on an event whose listener entry is null, so events of no interest get empty
// handlers.
void outputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*, int32_t) {}
void outputMode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}
void outputDone(void*, wl_output*) {}
void outputScale(void*, wl_output*, int32_t) {}
void outputName(void* data, wl_output*, const char* name)
{
    static_cast<Output*>(data)->name = name;
}
void outputDescription(void*, wl_output*, const char*) {}
const wl_output_listener kOutputListener = {outputGeometry, outputMode,  outputDone,
                                            outputScale,    outputName, outputDescription};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    auto* s = static_cast<OutputPowerWatch::State*>(data);
    if (std::strcmp(interface, org_kde_kwin_dpms_manager_interface.name) == 0) {
        s->kde = static_cast<org_kde_kwin_dpms_manager*>(
            wl_registry_bind(registry, name, &org_kde_kwin_dpms_manager_interface, 1));
    } else if (std::strcmp(interface, zwlr_output_power_manager_v1_interface.name) == 0) {
        s->wlr = static_cast<zwlr_output_power_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_output_power_manager_v1_interface, 1));
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 && version >= 4) {
        // Outputs name themselves from version 4 on; Qt names its screens so.
        auto o = std::make_unique<Output>();
        o->watch = s;
        o->global = name;
        // Bound at 4 even when a newer version is offered, which matches the six handlers in
        // kOutputListener.
        o->proxy = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 4));
        wl_output_add_listener(o->proxy, &kOutputListener, o.get());
        s->outputs.push_back(std::move(o));
        // Bound after the managers a compositor announces first; an output
        // added later is watched at once.
        if (s->kde || s->wlr)
            s->watch(*s->outputs.back());
    }
}

void globalRemove(void* data, wl_registry*, uint32_t name)
{
    auto* s = static_cast<OutputPowerWatch::State*>(data);
    for (auto it = s->outputs.begin(); it != s->outputs.end(); ++it) {
        if ((*it)->global != name)
            continue;
        // Copied first, since erase() frees the Output; the callback comes last, when the list no
        // longer holds it.
        const std::string gone = (*it)->name;
        s->release(**it);
        s->outputs.erase(it);
        if (!gone.empty())
            s->gone(gone);
        return;
    }
}
const wl_registry_listener kRegistryListener = {global, globalRemove};

} // namespace

void OutputPowerWatch::State::watch(Output& o)
{
    // The wlroots protocol is preferred when both managers are known. An output that already has
    // its object is left alone, so the constructor can call this again for outputs that global()
    // has handled.
    if (wlr && !o.wlr) {
        o.wlr = zwlr_output_power_manager_v1_get_output_power(wlr, o.proxy);
        zwlr_output_power_v1_add_listener(o.wlr, &kWlrListener, &o);
    } else if (kde && !wlr && !o.kde) {
        o.kde = org_kde_kwin_dpms_manager_get(kde, o.proxy);
        org_kde_kwin_dpms_add_listener(o.kde, &kKdeListener, &o);
    }
}

void OutputPowerWatch::State::release(Output& o)
{
    if (o.wlr)
        zwlr_output_power_v1_destroy(o.wlr);
    if (o.kde)
        org_kde_kwin_dpms_release(o.kde);
    wl_output_release(o.proxy);
}

OutputPowerWatch::OutputPowerWatch(std::function<void(const std::string&, OutputPower)> changed,
                                   std::function<void(const std::string&)> gone)
    : m_state(std::make_unique<State>())
{
    // Set before connecting, because the round trips below can already call them, before the
    // constructor has returned.
    m_state->changed = std::move(changed);
    m_state->gone = std::move(gone);
    m_state->display = wl_display_connect(nullptr);
    if (!m_state->display)
        return;
    m_state->registry = wl_display_get_registry(m_state->display);
    wl_registry_add_listener(m_state->registry, &kRegistryListener, m_state.get());
    // The globals (the managers may come after the outputs), then each
    // output's name and, from its power object, its first mode.
    wl_display_roundtrip(m_state->display);
    for (auto& o : m_state->outputs)
        m_state->watch(*o);
    wl_display_roundtrip(m_state->display);
    wl_display_roundtrip(m_state->display);
}

OutputPowerWatch::~OutputPowerWatch()
{
    if (!m_state->display)
        return;
    // What was made from the managers and the registry goes before them, and the connection last,
    // as no proxy may be used once it is closed.
    for (auto& o : m_state->outputs)
        m_state->release(*o);
    if (m_state->wlr)
        zwlr_output_power_manager_v1_destroy(m_state->wlr);
    if (m_state->kde)
        org_kde_kwin_dpms_manager_destroy(m_state->kde);
    wl_registry_destroy(m_state->registry);
    wl_display_disconnect(m_state->display);
}

bool OutputPowerWatch::watching() const
{
    return m_state->display && (m_state->kde || m_state->wlr);
}

int OutputPowerWatch::fd() const
{
    return m_state->display ? wl_display_get_fd(m_state->display) : -1;
}

bool OutputPowerWatch::dispatch()
{
    // Blocks while there is nothing to read, hence the wait on fd() first.
    if (!m_state->display || wl_display_dispatch(m_state->display) < 0)
        return false;
    // Handlers may have made requests, as global() does for a new output; unflushed, these could
    // wait in the buffer until the next dispatch, and that output's first mode with them.
    wl_display_flush(m_state->display);
    return true;
}

} // namespace quillmere::wayland
