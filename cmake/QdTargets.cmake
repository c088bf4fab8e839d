# Helpers shared by the subsystem folders.
#
# qd_library(NAME <target> [WIDGETS] [DIRS <sub-folders...>] [PRIVATE_DIRS <sub-folders...>]
# LINKS <libs...>) builds a static library from every source file of the calling
# folder and of the named sub-folders (not of other sub-folders). The folders of DIRS
# are on the include path of every user of the library; those of PRIVATE_DIRS only on
# the library's own. Only the widget libraries may pass WIDGETS: those whose name
# contains "forms" and the payroll program's shell (QD_SHELL_LIBRARIES).
#
# At the end of configuration qd_check_widget_links() verifies that no other library
# reaches Qt6::Widgets or a widget library, and qd_check_layers() that every library
# links only libraries below it in QD_LAYER_ORDER.

set_property(GLOBAL PROPERTY QD_LIBRARIES "")
# The payroll program's shell: the main window and the wiring of every forms library.
set(QD_SHELL_LIBRARIES dolm_shell)

# Sets <out> to TRUE when the library may link Qt Widgets.
function(_qd_is_widget_library name out)
    if(name MATCHES "forms" OR name IN_LIST QD_SHELL_LIBRARIES)
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

function(qd_library)
    cmake_parse_arguments(QL "WIDGETS" "NAME" "LINKS;DIRS;PRIVATE_DIRS" ${ARGN})
    set(_dirs "${CMAKE_CURRENT_SOURCE_DIR}")
    foreach(_d IN LISTS QL_DIRS)
        list(APPEND _dirs "${CMAKE_CURRENT_SOURCE_DIR}/${_d}")
    endforeach()
    set(_sources "")
    foreach(_d IN LISTS _dirs)
        file(GLOB _found CONFIGURE_DEPENDS "${_d}/*.cpp" "${_d}/*.h" "${_d}/*.qrc")
        list(APPEND _sources ${_found})
    endforeach()
    set(_private "")
    foreach(_d IN LISTS QL_PRIVATE_DIRS)
        list(APPEND _private "${CMAKE_CURRENT_SOURCE_DIR}/${_d}")
        file(GLOB _found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${_d}/*.cpp"
             "${CMAKE_CURRENT_SOURCE_DIR}/${_d}/*.h")
        list(APPEND _sources ${_found})
    endforeach()
    add_library(${QL_NAME} STATIC ${_sources})
    target_include_directories(${QL_NAME} PUBLIC ${_dirs})
    if(_private)
        target_include_directories(${QL_NAME} PRIVATE ${_private})
    endif()
    target_link_libraries(${QL_NAME} PUBLIC ${QL_LINKS})
    if(QL_WIDGETS)
        _qd_is_widget_library(${QL_NAME} _widgets)
        if(NOT _widgets)
            message(FATAL_ERROR "${QL_NAME}: only *_forms libraries and the shell may link Qt Widgets")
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
        _qd_is_widget_library(${_lib} _widgets)
        if(_widgets)
            continue()
        endif()
        set(_all "")
        _qd_collect_links(${_lib} _all)
        foreach(_dep IN LISTS _all)
            _qd_is_widget_library(${_dep} _depWidgets)
            if(_dep STREQUAL "Qt6::Widgets" OR _dep STREQUAL "Qt::Widgets" OR _depWidgets)
                message(FATAL_ERROR "${_lib} must not link ${_dep}: widgets belong to *_forms libraries and the shell")
            endif()
        endforeach()
    endforeach()
endfunction()

# The libraries from the lowest layer to the highest. A library may link only the
# libraries before it; a new library must be placed here.
set(QD_LAYER_ORDER
    qdroutines qdroutines_forms
    core_db core_catalogue core_datamod core_paint
    core_forms
    benefits
    payroll
    personnel
    reports
    declarations
    payroll_forms
    reports_forms
    benefits_forms)
# The declarations' windows.
list(APPEND QD_LAYER_ORDER declarations_forms)
# The personnel windows.
list(APPEND QD_LAYER_ORDER personnel_forms)
# The benefit-claims program's libraries, which link only the helper library.
list(APPEND QD_LAYER_ORDER claims claims_forms)
# The updater's engine, which links only the helper library.
list(APPEND QD_LAYER_ORDER update)
# The updater's window, above its engine.
list(APPEND QD_LAYER_ORDER update_forms)

function(qd_check_layers)
    get_property(_libs GLOBAL PROPERTY QD_LIBRARIES)
    foreach(_lib IN LISTS _libs)
        list(FIND QD_LAYER_ORDER ${_lib} _rank)
        if(_rank EQUAL -1)
            message(FATAL_ERROR "${_lib} has no place in QD_LAYER_ORDER (cmake/QdTargets.cmake)")
        endif()
        set(_all "")
        _qd_collect_links(${_lib} _all)
        foreach(_dep IN LISTS _all)
            list(FIND QD_LAYER_ORDER ${_dep} _depRank)
            if(NOT _depRank EQUAL -1 AND NOT _depRank LESS _rank)
                message(FATAL_ERROR "${_lib} must not link ${_dep}: it is not below ${_lib} in QD_LAYER_ORDER")
            endif()
        endforeach()
    endforeach()
endfunction()

# qd_check_allowed_links(<target> ALLOW <libs...>) fails the configuration when the
# target reaches, through its whole link closure, a library of this project other
# than the ones allowed (programs that run on their own beside the payroll program).
function(qd_check_allowed_links target)
    cmake_parse_arguments(QA "" "" "ALLOW" ${ARGN})
    get_property(_libs GLOBAL PROPERTY QD_LIBRARIES)
    set(_all "")
    _qd_collect_links(${target} _all)
    foreach(_dep IN LISTS _all)
        if(_dep IN_LIST _libs AND NOT _dep IN_LIST QA_ALLOW)
            message(FATAL_ERROR "${target} must not link ${_dep}: it may link only ${QA_ALLOW}")
        endif()
    endforeach()
endfunction()

# qd_check_no_network(<targets...>) fails the configuration when one of the targets
# or a library of this project reaches Qt Network: the programs leave the network
# to the updater and the uploader, whose own libraries are the only ones that may
# link it (besides test targets).
set(QD_NETWORK_LIBRARIES update update_forms upload upload_forms)
function(qd_check_no_network)
    get_property(_libs GLOBAL PROPERTY QD_LIBRARIES)
    list(REMOVE_ITEM _libs ${QD_NETWORK_LIBRARIES})
    foreach(_target IN LISTS _libs ARGN)
        set(_all "")
        _qd_collect_links(${_target} _all)
        foreach(_dep IN LISTS _all)
            if(_dep STREQUAL "Qt6::Network" OR _dep STREQUAL "Qt::Network")
                message(FATAL_ERROR "${_target} must not link ${_dep}: only tests talk to the network")
            endif()
        endforeach()
    endforeach()
endfunction()

# The uploader's libraries, above the updater's HTTP layer that they share.
list(APPEND QD_LAYER_ORDER upload upload_forms)

# The payroll program's shell, above every forms library: always the last layer.
list(APPEND QD_LAYER_ORDER ${QD_SHELL_LIBRARIES})

# qd_check_no_accessors(<libraries...>) fails the configuration when a source of one
# of the libraries that is not a window (a file under forms/ or named *Form.*) calls
# one of the process-wide accessors DataMod(), MainForm() or Operator(). Those
# libraries are handed the firm's database, the engine, the preview and the main
# window's view; the accessors are for the windows and the program's shell. A member
# of the same name called on an object passed in (x.Operator()) is no accessor, and
# comments are not read.
function(qd_check_no_accessors)
    foreach(_lib IN LISTS ARGN)
        get_target_property(_sources ${_lib} SOURCES)
        get_target_property(_dir ${_lib} SOURCE_DIR)
        foreach(_source IN LISTS _sources)
            if(NOT IS_ABSOLUTE "${_source}")
                set(_source "${_dir}/${_source}")
            endif()
            if(NOT _source MATCHES "\\.(h|cpp)$" OR _source MATCHES "/forms/" OR _source MATCHES "Form\\.(h|cpp)$")
                continue()
            endif()
            file(READ "${_source}" _text)
            string(REGEX REPLACE "//[^\n]*" "" _code "${_text}")
            string(REGEX MATCH "(^|[^A-Za-z0-9_.>:])(DataMod|MainForm|Operator)[ \t]*\\([ \t]*\\)" _call "${_code}")
            if(NOT _call STREQUAL "")
                set(_accessor "${CMAKE_MATCH_2}")
                string(FIND "${_code}" "${_call}" _at)
                string(SUBSTRING "${_code}" 0 ${_at} _before)
                string(REGEX MATCHALL "\n" _breaks "${_before}")
                list(LENGTH _breaks _line)
                if(_call MATCHES "^\n")
                    math(EXPR _line "${_line} + 2")
                else()
                    math(EXPR _line "${_line} + 1")
                endif()
                file(RELATIVE_PATH _shown "${PROJECT_SOURCE_DIR}" "${_source}")
                message(FATAL_ERROR "${_shown}:${_line}: ${_lib} calls ${_accessor}(), an accessor of the windows; "
                                    "pass the service in (the database, the engine, the preview or the main "
                                    "window's view) instead")
            endif()
        endforeach()
    endforeach()
endfunction()
