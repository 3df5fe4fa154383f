# The thin-walled section text import benchmark: chained segments read into a new document's
# view and pasted, through the views library.
target_link_libraries(bench_thin_import PRIVATE TarvelViews TarvelDoc TarvelThin)
