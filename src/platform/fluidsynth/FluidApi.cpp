#include "platform/fluidsynth/FluidApi.h"

#include <cstdio>
#include <dlfcn.h>

namespace quillmere::synth {

namespace {

// The library of the FluidSynth 2 series the program is built against, by
// its soname: the one the Debian package libfluidsynth3 installs.
static_assert(FLUIDSYNTH_VERSION_MAJOR == 2, "the soname below belongs to FluidSynth 2");
constexpr const char* kLibrary = "libfluidsynth.so.3";

FluidApi* load()
{
    void* library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "quillmere: %s could not be loaded (%s); music is off\n", kLibrary, ::dlerror());
        return nullptr;
    }
    static FluidApi api;
    bool complete = true;
#define QUILLMERE_FLUID_LOOKUP(name)                                                                                   \
    api.name = reinterpret_cast<decltype(&::name)>(::dlsym(library, #name));                                           \
    complete = complete && api.name != nullptr;
    QUILLMERE_FLUID_FUNCTIONS(QUILLMERE_FLUID_LOOKUP)
#undef QUILLMERE_FLUID_LOOKUP
    if (!complete) {
        std::fprintf(stderr, "quillmere: %s lacks functions this program needs; music is off\n", kLibrary);
        return nullptr;
    }
    // Kept loaded: its threads and callbacks may outlive any one player.
    return &api;
}

} // namespace

const FluidApi* fluid()
{
    static const FluidApi* const api = load();
    return api;
}

} // namespace quillmere::synth
