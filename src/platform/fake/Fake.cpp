// Anchors the fake backend's library; the fakes themselves are header-only.
#include "platform/fake/FakeSettingsStore.h"
