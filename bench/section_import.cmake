# The section text import benchmark: massive section texts read into a new document's view and
# pasted, through the views library.
target_link_libraries(bench_section_import PRIVATE TarvelViews TarvelDoc TarvelMass)
