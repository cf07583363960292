# Checks which files may share a batch, over the small files beside this script:
#   cmake -DSOURCE_DIR=<repository> -P tests/batches/check_batch_plan.cmake
cmake_minimum_required(VERSION 3.20)
include(${SOURCE_DIR}/cmake/PilotdeckBatchPlan.cmake)
set(fixture ${SOURCE_DIR}/tests/batches/fixture)

function(expect_equal what actual expected)
  if(NOT actual STREQUAL expected)
    message(SEND_ERROR "${what}:\n  got      ${actual}\n  expected ${expected}")
  endif()
endfunction()

_pilotdeck_file_scope_names(${fixture}/h_declarations.cpp names)
expect_equal("names declared at file scope" "${names}" "table;Row;twice;Kind;fs=std::filesystem")
_pilotdeck_file_scope_names(${fixture}/f_directive.cpp names)
expect_equal("a using-directive" "${names}" "<ends-batch>;joined")
_pilotdeck_file_scope_names(${fixture}/g_macro.cpp names)
expect_equal("a macro definition" "${names}" "<alone>")
_pilotdeck_file_scope_names(${fixture}/m_namespace_alias.cpp names)
expect_equal("an alias named as its namespace" "${names}" "<alone>")

# The two helpers would overload each other and hide the one the last file
# calls, and the two Poses and the two kinds of Texts clash, so each is split;
# the same using-declaration or alias twice shares a batch, a file with a
# using-directive comes last in one, and the macro's file stays alone.
set(files "")
foreach(name a_helper_int b_helper_double c_core_pose d_core_pose_again e_other_pose f_directive g_macro
             h_declarations i_texts_alias j_texts_alias_again k_texts_other l_calls_header_helper)
  list(APPEND files ${fixture}/${name}.cpp)
endforeach()
pilotdeck_plan_batches(batches ${files})
string(REPLACE "${fixture}/" "" batches "${batches}")
set(expected "g_macro.cpp"
  "a_helper_int.cpp|c_core_pose.cpp|d_core_pose_again.cpp|h_declarations.cpp|i_texts_alias.cpp|j_texts_alias_again.cpp|f_directive.cpp"
  "b_helper_double.cpp|e_other_pose.cpp|k_texts_other.cpp" "l_calls_header_helper.cpp")
expect_equal("batches" "${batches}" "${expected}")
