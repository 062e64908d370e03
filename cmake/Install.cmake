# What `cmake --install <build> --prefix DIR` puts in DIR: the game in bin/, its content in
# share/heft/content, where the game finds it relative to itself (game/core/ContentLocator.cpp
# looks at <bin>/../share/heft/content first), and the README with the pictures and reports it
# shows in share/doc/heft. The game needs nothing else of the source tree.
include(GNUInstallDirs)
install(TARGETS heft RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content DESTINATION share/heft)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs DESTINATION ${CMAKE_INSTALL_DOCDIR})
