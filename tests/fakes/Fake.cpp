// Anchors the fake backend's library; the fakes themselves are header-only.
#include "fakes/FakeSettingsStore.h"
