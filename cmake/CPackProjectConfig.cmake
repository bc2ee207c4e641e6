# Read by cpack for each generator. The programs keep the bin folder of the prefix they were
# built for, and a Debian package installs under /usr, so a .deb comes only from a /usr build.
if(CPACK_GENERATOR STREQUAL "DEB")
    string(REGEX REPLACE "(.)/+$" "\\1" built_for "${CPACK_KSICONS_BUILT_FOR_PREFIX}")
    if(NOT built_for STREQUAL "/usr")
        message(FATAL_ERROR
            "This build was configured for the prefix ${built_for}, but a Debian package "
            "installs under /usr. Configure a build with -DCMAKE_INSTALL_PREFIX=/usr and run "
            "cpack there (see docs/install.md).")
    endif()
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
