# The exported surface of every shared library and of the programs that hold the shell
# (cmake/check_surface.py): each dynamic symbol belongs to a name of the project's public
# headers, the names each library is there to export are exported, the private helpers of its
# src/ folder (or, for the programs, the shell's, the dialogs' and the views' names) are not,
# and the count of the project's own exported names stays below its ceiling (about 5 % above
# what the library exports now: a new export past it is a decision, not a slip). The solver's own test
# (solver_exports) checks its two entries exactly.
find_package(Python3 COMPONENTS Interpreter)
file(GLOB tarvel_public_headers LIST_DIRECTORIES true
     ${PROJECT_SOURCE_DIR}/platform/*/include ${PROJECT_SOURCE_DIR}/*/include
     ${PROJECT_SOURCE_DIR}/app/*/include ${PROJECT_SOURCE_DIR}/app/shell/dialogs/include)

# tarvel_surface_test(lib [MAX n] [HEADERS dir...] [REQUIRED name...] [FORBIDDEN name...]): the
# test <lib>_exports; names are demangled qualified names without their parameter lists. MAX is
# the ceiling of the exported symbols (of the project's own names): a library whose surface grows
# past it fails, so that helpers are not exported on the way (a smaller surface lowers it).
function(tarvel_surface_test lib)
  cmake_parse_arguments(S "" "MAX" "HEADERS;REQUIRED;FORBIDDEN" ${ARGN})
  set(ceiling)
  if(DEFINED S_MAX)
    set(ceiling --max ${S_MAX})
  endif()
  if(NOT TARGET ${lib} OR NOT CMAKE_NM OR NOT Python3_Interpreter_FOUND)
    return()
  endif()
  add_test(NAME ${lib}_exports
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/check_surface.py --nm ${CMAKE_NM}
            --lib $<TARGET_FILE:${lib}> --headers ${tarvel_public_headers} ${S_HEADERS}
            --required ${S_REQUIRED} --forbidden ${S_FORBIDDEN} ${ceiling})
endfunction()

tarvel_surface_test(platform_mfc MAX 370 REQUIRED AfxMessageBox AfxAskYesNo CObject::GetRuntimeClass CArchive::ReadObject)
tarvel_surface_test(platform_linalg MAX 35 REQUIRED SeekTo CVector::Allocate CMatrix::Allocate)
tarvel_surface_test(platform_elastlib MAX 20 REQUIRED CMaterial::Serialize)
tarvel_surface_test(platform_huetable MAX 30 REQUIRED HueDefaultRamp HueSaveStatics)
tarvel_surface_test(platform_dimconv MAX 30 REQUIRED CUnitSettings::Decimals DefaultSlot)
tarvel_surface_test(platform_netgeom MAX 240 REQUIRED CSNode::Serialize CEdge::Serialize CGraph::Serialize NetgeomResetStatics)
tarvel_surface_test(platform_femcells MAX 85 REQUIRED CElement::Serialize CQuadMesher::Mesh FemcellsResetStatics)
tarvel_surface_test(platform_trigen MAX 45 REQUIRED TrigenResetStatics CMGenerator::draw_dxf
                    FORBIDDEN trigen::RunMesher trigen::MesherInput trigen::MesherOutput)
tarvel_surface_test(platform_sceneview MAX 60 REQUIRED GLDrawLabel COGLOffscreenContext::Pixel SelectionPick)
tarvel_surface_test(platform_viewprint MAX 75 REQUIRED COGLPrintDoc::AddTmpImage TvlEnsureGuiApplication FORBIDDEN CQtDC)
tarvel_surface_test(platform_profilelib MAX 170 REQUIRED CCrSectComp::FixEdges CSectComp::Contains ResultPickArea)
tarvel_surface_test(platform_appshell MAX 50 REQUIRED APSGetMainFrame APSSetMainFrame)
tarvel_surface_test(TarvelThin MAX 220 REQUIRED CTvlThinWalled::Calculate ThinwallResetStatics tvlthin::BuildMaterialTable)
tarvel_surface_test(TarvelMass MAX 200 REQUIRED CTvlMassive::Calculate CTvlMeshOrg::DeleteAtOnce tvlmass::LastMeshAlerts
                    FORBIDDEN tvlmass::NoteMeshAlert tvlmass::ClearMeshAlerts CTvlGenMesh tvlmass::MassiveSolverArrays)
tarvel_surface_test(TarvelDoc MAX 335 REQUIRED GetParamKey TvlNamesText TvlUnansweredDialog TvlGetDocHost
                    FORBIDDEN CCalcRun tvldoc::ReadWholeFile tvldoc::SplitLines)
tarvel_surface_test(TarvelDialogLogic MAX 290 REQUIRED BracketedUnit DdxReadDouble)
tarvel_surface_test(TarvelShellSettings MAX 20 REQUIRED ShellSaveStatics ShellResetStatics)
# The shell, the dialogs and the views are object libraries inside the program and its tests:
# they export none of their names (the views' tools and helpers, the dialogs' windows). What
# the programs export are the type information of the interfaces that the shared libraries
# call back through (the frame, the log window, the document host, the views' interfaces), and
# in a build without optimisation the members of templates that the libraries also hold.
foreach(program Tarvel shell_tests)
  tarvel_surface_test(${program} MAX $<IF:$<CONFIG:Debug>,35,20>
                      FORBIDDEN ShellUi SetShellUi FromCp1252 HasDisplay CMainFrame CChildFrame CTarvelApp
                      CommandTable APSDlgClipPlane
                      ToolOfCommand CToolBand TvlJoinOutlines CThCircleTool CFilletTool CAreaSelection OrthoSnap
                      DlgPickers CTvlPropertySheet ToColorRef CDlgListWnd RunMassSectEdit)
endforeach()
tarvel_surface_test(tarvel_glrecord MAX 55 HEADERS ${PROJECT_SOURCE_DIR}/platform/sceneview/testing /usr/include/GL
                    REQUIRED glrec::SetEnabled glBegin)
