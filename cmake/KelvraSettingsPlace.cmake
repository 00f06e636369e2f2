# Where an install puts the shared settings folder, and how the installed
# program finds it again. The folder is <sysconfdir>/xdg/Kelvra, with
# sysconfdir as GNUInstallDirs defines it: /etc for the prefix /usr (and
# /etc/opt/... for /opt/...), which only DESTDIR moves; <prefix>/etc
# otherwise, which moves with everything else when `cmake --install
# --prefix` chooses another prefix. The program records the configuration
# folder (<sysconfdir>/xdg) as seen from its own folder: relative to bindir
# when both move with the prefix, absolute when either does not.
# Sets KELVRA_INSTALL_CONFIG_DIR (the install() destination, relative to the
# prefix or absolute) and KELVRA_INSTALLED_CONFIG_FOLDER (what the program
# records; empty where the program does not look for it).
# SPDX-License-Identifier: MIT
set(KELVRA_INSTALL_CONFIG_DIR "")
set(KELVRA_INSTALLED_CONFIG_FOLDER "")
if(UNIX AND NOT APPLE)
    include(GNUInstallDirs)
    if(CMAKE_INSTALL_FULL_SYSCONFDIR STREQUAL "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_SYSCONFDIR}")
        set(KELVRA_INSTALL_CONFIG_DIR "${CMAKE_INSTALL_SYSCONFDIR}/xdg")
    else()
        set(KELVRA_INSTALL_CONFIG_DIR "${CMAKE_INSTALL_FULL_SYSCONFDIR}/xdg")
    endif()
    cmake_path(NORMAL_PATH KELVRA_INSTALL_CONFIG_DIR)
    if(IS_ABSOLUTE "${KELVRA_INSTALL_CONFIG_DIR}")
        set(KELVRA_INSTALLED_CONFIG_FOLDER "${KELVRA_INSTALL_CONFIG_DIR}")
    elseif(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
        set(KELVRA_INSTALLED_CONFIG_FOLDER "${CMAKE_INSTALL_PREFIX}/${KELVRA_INSTALL_CONFIG_DIR}")
        cmake_path(NORMAL_PATH KELVRA_INSTALLED_CONFIG_FOLDER)
    else()
        # Both under the prefix: the path from one to the other, whatever
        # the prefix becomes.
        file(RELATIVE_PATH KELVRA_INSTALLED_CONFIG_FOLDER "/${CMAKE_INSTALL_BINDIR}"
             "/${KELVRA_INSTALL_CONFIG_DIR}")
    endif()
    string(REGEX REPLACE "(.)/+$" "\\1" KELVRA_INSTALLED_CONFIG_FOLDER "${KELVRA_INSTALLED_CONFIG_FOLDER}")
endif()
