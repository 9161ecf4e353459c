#include "WaylandDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <wayland-client.h>

namespace quillmere::wayland {

std::string displayName()
{
    if (const char* name = std::getenv("WAYLAND_DISPLAY"); name && *name)
        return name;
    if (const char* socket = std::getenv("WAYLAND_SOCKET"); socket && *socket)
        return std::string("socket ") + socket;
    return {};
}

bool displayAvailable()
{
    // A socket handed over can be used once only: Qt's connection takes it.
    if (const char* socket = std::getenv("WAYLAND_SOCKET"); socket && *socket)
        return true;
    if (displayName().empty())
        return false;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    wl_display_disconnect(display);
    return true;
}

namespace {

struct Output {
    wl_output* proxy = nullptr;
    OutputScale scale;
};

void outputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*, int32_t) {}
void outputMode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}
void outputDone(void*, wl_output*) {}
void outputScale(void* data, wl_output*, int32_t factor)
{
    static_cast<Output*>(data)->scale.scale = std::max(1, static_cast<int>(factor));
}
void outputName(void* data, wl_output*, const char* name)
{
    static_cast<Output*>(data)->scale.name = name;
}
void outputDescription(void*, wl_output*, const char*) {}
const wl_output_listener kOutputListener = {outputGeometry, outputMode,  outputDone,
                                            outputScale,    outputName, outputDescription};

struct Registry {
    std::vector<std::unique_ptr<Output>> outputs;
};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    // Outputs name themselves from version 4 on.
    if (std::strcmp(interface, wl_output_interface.name) != 0 || version < 4)
        return;
    auto output = std::make_unique<Output>();
    output->proxy = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 4));
    wl_output_add_listener(output->proxy, &kOutputListener, output.get());
    static_cast<Registry*>(data)->outputs.push_back(std::move(output));
}
void globalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {global, globalRemove};

} // namespace

std::vector<OutputScale> outputScales()
{
    std::vector<OutputScale> out;
    if (displayName().empty() || std::getenv("WAYLAND_SOCKET"))
        return out;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return out;
    Registry found;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &found);
    // The globals, then what each output says of itself.
    wl_display_roundtrip(display);
    wl_display_roundtrip(display);
    for (const auto& o : found.outputs) {
        if (!o->scale.name.empty())
            out.push_back(o->scale);
        wl_output_release(o->proxy);
    }
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return out;
}

} // namespace quillmere::wayland
