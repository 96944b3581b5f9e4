# Stage 1 started from the campaign map and played to its end by --autoplay: the battle ends on the
# result card, whose way back leads to the map again. The save then holds stage 2 as the furthest stage
# and stars for stage 1, and the map shows them under stage 1's node and on the star chest.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
include(${CMAKE_CURRENT_LIST_DIR}/script_runs.cmake)
set(RUN_ARGS --autoplay normal)
run_game(campaign "" "${MENU}press CampaignButton\nwait_for StageNode_1 3\nwait 0.4\npress StageNode_1\nwait 0.4\npress StagePlayButton\nwait_for BattleScreen 3\nwait 0.2\nwait_for ResultHomeBtn 600\nwait 0.5\ndump ${OUT}/result.json\npress ResultHomeBtn\nwait_for StarChestButton 5\nwait 0.4\ndump ${OUT}/map.json\n")
expect_in(${OUT}/result.json "\"name\": \"ResultTitle\"")
expect_saved(campaign campaign_max_stage 2)
string(JSON stars ERROR_VARIABLE missing GET "${save}" stage_stars 1)
if(missing OR stars LESS 1 OR stars GREATER 3)
  message(FATAL_ERROR "the save holds no stars for stage 1 ('${stars}')")
endif()
message(STATUS "stage 1 won with ${stars} stars")

# Back on the map: stage 1's star row and the chest's count show the stars just won.
string(REPEAT "⭐" ${stars} lit)
math(EXPR unlit "3 - ${stars}")
string(REPEAT "☆" ${unlit} dark)
expect_in(${OUT}/map.json "\"text\": \"${lit}${dark}\"")
file(READ ${OUT}/map.json map)
string(REGEX MATCH "\"name\": \"StarChestButton\"[^\n]*⭐[^\n]*${stars} / 12" chest "${map}")
if(NOT chest)
  message(FATAL_ERROR "the star chest does not count the ${stars} stars")
endif()
