# The core's folders below src/: every rule of the program that can be said
# without a toolkit. The core library, its tests (native and under Wine) and
# the check of the core's includes all read this list.
# Listed from the ground up: a folder may include its own headers and those of
# the folders before it, never one after it. base/ holds the plain types
# several parts share; each port lives in the folder of the part that owns it.
# Usable from a project and from a script (cmake -P) alike.
set(QUILLMERE_CORE_FOLDERS base settings music overlay saver setup idle startup)
