# Every standard section of the delivered database calculated as a massive section: the views'
# builders of the standard-section dialog, its database and the massive library.
target_link_libraries(bench_standard_sections PRIVATE TarvelViews TarvelDialogLogic platform_trigen)
add_dependencies(bench_standard_sections stsect_db)
target_compile_definitions(bench_standard_sections PRIVATE TARVEL_STSECT_DB="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/StSect.cdb")
