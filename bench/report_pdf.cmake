# bench_report_pdf: the reports of a calculated thin-walled and massive IPE printed to PDF (no display).
target_link_libraries(bench_report_pdf PRIVATE TarvelDoc)
