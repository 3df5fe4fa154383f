# bench_report_pdf: the report of a calculated thin-walled IPE printed to PDF (no display).
target_link_libraries(bench_report_pdf PRIVATE TarvelDoc)
