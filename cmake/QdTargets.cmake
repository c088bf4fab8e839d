# Helpers shared by the subsystem folders.
#
# qd_library(NAME <target> [WIDGETS] LINKS <libs...>) builds a static library from
# every .cpp file of the calling folder (not its sub-folders). Only libraries whose
# name contains "forms" may pass WIDGETS; qd_check_widget_links() verifies at the
# end of configuration that no other library reaches Qt6::Widgets.

set_property(GLOBAL PROPERTY QD_LIBRARIES "")

function(qd_library)
    cmake_parse_arguments(QL "WIDGETS" "NAME" "LINKS" ${ARGN})
    file(GLOB _sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
        "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
    add_library(${QL_NAME} STATIC ${_sources})
    target_include_directories(${QL_NAME} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
    target_link_libraries(${QL_NAME} PUBLIC ${QL_LINKS})
    if(QL_WIDGETS)
        if(NOT QL_NAME MATCHES "forms")
            message(FATAL_ERROR "${QL_NAME}: only *_forms libraries may link Qt Widgets")
        endif()
        target_link_libraries(${QL_NAME} PUBLIC Qt6::Widgets)
    endif()
    set_property(GLOBAL APPEND PROPERTY QD_LIBRARIES ${QL_NAME})
endfunction()

function(_qd_collect_links target out)
    set(_seen ${${out}})
    get_target_property(_links ${target} LINK_LIBRARIES)
    get_target_property(_ilinks ${target} INTERFACE_LINK_LIBRARIES)
    foreach(_l IN LISTS _links _ilinks)
        if(_l AND TARGET ${_l} AND NOT _l IN_LIST _seen)
            list(APPEND _seen ${_l})
            get_target_property(_aliased ${_l} ALIASED_TARGET)
            if(_aliased)
                list(APPEND _seen ${_aliased})
                set(_l ${_aliased})
            endif()
            set(${out} ${_seen})
            _qd_collect_links(${_l} ${out})
            set(_seen ${${out}})
        endif()
    endforeach()
    set(${out} ${_seen} PARENT_SCOPE)
endfunction()

function(qd_check_widget_links)
    get_property(_libs GLOBAL PROPERTY QD_LIBRARIES)
    foreach(_lib IN LISTS _libs)
        if(_lib MATCHES "forms")
            continue()
        endif()
        set(_all "")
        _qd_collect_links(${_lib} _all)
        foreach(_dep IN LISTS _all)
            if(_dep STREQUAL "Qt6::Widgets" OR _dep STREQUAL "Qt::Widgets" OR _dep MATCHES "forms$")
                message(FATAL_ERROR "${_lib} must not link ${_dep}: widgets belong to *_forms libraries")
            endif()
        endforeach()
    endforeach()
endfunction()
