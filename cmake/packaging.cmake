# What `cmake --install` puts in place, and the Debian package made of it:
# `cmake --build <build> --target package` writes
# zub_<version>-<release>_<arch>.deb (CPack's DEB generator).

set(ZUB_DEB_RELEASE 1)
set(ZUB_DEB_VERSION ${PROJECT_VERSION}-${ZUB_DEB_RELEASE})
set(ZUB_PACKAGE_MAINTAINER "The zub developers <zub@example.org>"
    CACHE STRING "Maintainer of the Debian package")

# The manual pages carry the project's version on their title line. Pages and
# the longer documents are compressed as Debian installs them, without a
# timestamp, so that two builds give the same bytes.
set(zub_share ${CMAKE_BINARY_DIR}/share)
set(zub_compressed)
foreach(page zub zubcfg)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/${page}.1)
  file(READ ${CMAKE_SOURCE_DIR}/docs/${page}.1 text)
  string(REGEX REPLACE "\"zub [^\"]*\"" "\"zub ${PROJECT_VERSION}\"" text "${text}")
  file(CONFIGURE OUTPUT ${zub_share}/${page}.1 CONTENT "${text}" @ONLY)
endforeach()
foreach(doc README.md docs/behaviour.md packaging/changelog.Debian)
  get_filename_component(name ${doc} NAME)
  configure_file(${doc} ${zub_share}/${name} COPYONLY)
endforeach()
foreach(name zub.1 zubcfg.1 README.md behaviour.md changelog.Debian)
  add_custom_command(OUTPUT ${zub_share}/${name}.gz COMMAND gzip -9nkf ${zub_share}/${name}
                     DEPENDS ${zub_share}/${name} VERBATIM)
  list(APPEND zub_compressed ${zub_share}/${name}.gz)
endforeach()
add_custom_target(zub_docs ALL DEPENDS ${zub_compressed})

include(GNUInstallDirs)
set(zub_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/zub)
install(TARGETS zub zubcfg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cmake --install --strip, and the package) also drops
# the .comment section: compiler version strings that serve nothing.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program zub zubcfg)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
                      RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR \"objcopy could not drop .comment from \${program}\")
      endif()
    endforeach()
  endif()")
install(FILES ${zub_share}/zub.1.gz ${zub_share}/zubcfg.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${zub_share}/README.md.gz ${zub_share}/behaviour.md.gz ${zub_share}/changelog.Debian.gz
              packaging/copyright DESTINATION ${zub_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zub)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "${ZUB_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keep a BBS's FILES.BBS lists in step with its file areas")
set(CPACK_PACKAGE_DESCRIPTION
    "zub is a full-screen terminal tool for the operator of a bulletin board
system. It reads the board's area catalogue (FILES.RA or FLSEARCH.CTL) and
merges each file area's FILES.BBS list with the files really in the area:
files gone are marked missing, new files are added for a description. The
operator edits descriptions in place, sorts, renames, stamps, moves files to
other areas and purges them, and saves everything with one key.

zubcfg edits zub's settings file zub.key: the big screen and the colours.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZUB_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libarchive is opened at run time, so the scan of the binaries misses it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libarchive13")
# The archivers zub runs where libarchive cannot read an upload, in the
# order it tries them: the fast ones of each kind first, unar (which reads
# most kinds, slowly) last.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "unzip, arj, nomarch | arc, p7zip-full | 7zip, unar")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
