# The core's folders below src/: every rule of the program that can be said
# without a toolkit. The core library, its tests (native and under Wine) and
# the check that no core file includes a platform header all read this list.
# Usable from a project and from a script (cmake -P) alike.
set(QUILLMERE_CORE_FOLDERS startup settings saver music overlay config idle)
