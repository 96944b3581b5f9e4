# Stage 1 started from the campaign map and played to its end by --autoplay; the run comes back to the
# map, and the save then holds stage 2 as the furthest stage and stars for stage 1.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/campaign.txt "wait_for PlayButton 6\nwait 0.4\npress SkipBtn\nwait 0.2\npress CampaignButton\nwait_for StageNode_1 3\nwait 0.4\npress StageNode_1\nwait 0.4\npress StagePlayButton\nwait_for BattleScreen 3\nwait 0.2\nwait_for StarChestButton 600\nwait 0.3\n")
execute_process(
  COMMAND ${VORNIX} --headless --autoplay normal --data-dir ${OUT}/data --script ${OUT}/campaign.txt
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "vornix exited with ${rc}\n${out}${err}")
endif()
file(READ ${OUT}/data/vornix_save.json save)
string(JSON stage GET "${save}" campaign_max_stage)
if(NOT stage EQUAL 2)
  message(FATAL_ERROR "stage 1 was not won: the furthest stage is ${stage}")
endif()
