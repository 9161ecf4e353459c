// The FluidSynth player is built here.
