# Read by CTest after it has listed test_e2e's tests (test_e2e_TESTS): which of them run side by
# side, by the locks each takes (the program gives its tests none of its own). The runs in this process share the test program's folder (its settings file, its log),
# so they take turns; a run in a folder of its own needs nothing of theirs. A window needs the
# display to itself: a second window could stand over it, or take its pointer. A test not named
# here takes both locks, so a new one is safe until it is placed.

# In the test program's folder, without a window.
set(in_program_folder
  Keys/SampleBounds.KeysHeldLongKeepTheHeroAndTheCrateInTheArea/Back
  Keys/SampleBounds.KeysHeldLongKeepTheHeroAndTheCrateInTheArea/ForwardLeft
  Keys/SampleBounds.KeysHeldLongKeepTheHeroAndTheCrateInTheArea/ForwardRight
  Keys/SampleBounds.KeysHeldLongKeepTheHeroAndTheCrateInTheArea/Left
  Keys/SampleBounds.KeysHeldLongKeepTheHeroAndTheCrateInTheArea/Right
  Presses/SampleVineLetGo.TheJumpKeyLetsGoAndTheVineDoesNotCatchTheHeroAgain/Held
  Presses/SampleVineLetGo.TheJumpKeyLetsGoAndTheVineDoesNotCatchTheHeroAgain/Quick
  Hangs/SampleVineWalkOn.AfterTheLetGoTheHeroWalksOnThroughTheGateWithNoSecondCatch/Long
  Hangs/SampleVineWalkOn.AfterTheLetGoTheHeroWalksOnThroughTheGateWithNoSecondCatch/WhileSliding
  SampleAim.AShotFiredWithTheReticleOnAStandingCreatureHitsIt
  SampleAreaSwitch.RoundTripsThroughTheGateKeepTheEnginePoolAndTheTweakablesFlat
  SampleBall.RollsDownTheRampTurningAndComesToRestAgainstTheWallHeadless
  SampleBoss.ThrowsMudBallsAndIsWoundedByTheHerosShotAtItsHeart
  SampleCameraWalk.TheEyeStaysInTheOpenAlongEveryWallOfTheThreeAreas
  SampleCameraWall.TheEyeComesInFrontOfTheWallBehindTheHero
  SampleCutScene.PlaysTheOpeningSceneHeadlessAndGivesTheGameBack
  SampleFallOut.AHeroBelowTheWorldStartsAgainAtTheEntryWithItsLifeWhole
  SamplePortal.IsThereByTheFirstGateAtTheStartAndOnEachReturn
  SamplePools.TheHeroStandsWithItsFeetInTheWaterOfEitherPoolOfAre2
  SamplePush.ACrateSetUpAgainWithItsFallOffIsStillPushed
  SamplePush.TheHeroSteppingIntoTheCratePushesItTheWayTheHeroFaces
  SampleReleaseLog.TwoRoundsOfTheThreeAreasLogNoAbsentTableAndNoLineTwice
  SampleReplay.PlaysTheRecordedKeysHeadlessAsRecorded
  SampleRestart.GoesOnFromTheSaveOfTheRunBeforeAndAfreshFromOneItCannotUse
  SampleStatus.TabOpensTheStatusScreenAndClosesItAgain
  SampleTalkByWall.TheHeroPlacedForATalkStaysOnTheCourtsSideOfTheWall
  SampleTurn.MovingTheMouseSidewaysTurnsTheHero
  SampleVineTurn.MovingTheMouseSidewaysTurnsTheVineTheHeroHangsOn
  SampleVineRestart.AHeroKilledOnTheVineStandsAtTheEntryOffIt)

# With a window, in a run folder of their own or in none.
set(window_in_run_folder
  SampleGame.DrawsFramesOnTheSampleDataAndEndsCleanlyWhenAskedToQuit
  SampleGame.PlaysTheAreasHumAfterTheOpeningCutSceneBesideTheMusic
  SampleGame.PlaysTheLevelsMusicThroughTheSoundDevice
  SampleGame.RunsSilentWithOneLogLineWhenNoSoundDeviceOpens
  Signals.OneDuringALongScriptCallStopsItAndTheGameEndsAsAQuitWithTheSaveWhole
  Signals.OneDuringAMovieEndsItAndTheGameEndsAsAQuitWithTheSaveWhole
  StalledSoundDevice.ACloseOrASignalEndsTheGameWithinItsBoundWithTheLineAndWhatItWroteWhole
  StartUp.TheMissingDataBoxFitsTheScreenAndASignalEndsItWithTheMessagesExitCode
  WindowPicture.TheGrabReadsWhatThisProcessDrewInItsWindowWhateverStandsOverIt)

# In a run folder of their own without a window, or reading the sample data only.
set(free
  DamagedData.ACreatureAITableCutShortLeavesTheCreatureOutAndTheScriptSaysSo
  DamagedData.AFolderThatTakesNoWriteIsToldOnceAndLosesNothing
  DamagedData.AHeroBodyTableCutShortEndsTheGameWithTheHeroNamed
  DamagedData.AnAreaObjectTableWithACountPastItsEndEndsTheGameWithTheScriptErrorLogged
  DamagedData.ThePlayerIsToldWhichFileFailedAndNoFileIsChanged
  SampleArchives.EveryArchiveHoldsEachNameOnce
  SampleArchives.TheFlashFramesAndTheHivesHumAreReadable
  Signals.EndTheHeadlessGameCleanly
  StalledSoundDevice.AnOpenThatNeverReturnsStartsTheGameSilentWithOneLineAndASignalEndsIt
  StalledSoundDevice.AnOutputWhoseReaderGoesLeavesTheGamePlayingSilent
  StartUp.AnUnknownOptionIsNamedOnceAndTheGameRuns
  StartUp.TheHelpGoesToStandardOutputOnlyWhenThatIsATerminal
  StartUp.WithoutADisplayTheProgramSaysItCannotOpenItsWindowAndEnds)

# Labelled "release_only", left to the release build by the sanitizer build, which runs what
# they play under its checks in shorter runs: the on-screen twins of headless runs (the same play
# and checks, and the frames compared with their references besides, which the sanitizer build
# never compares), and the camera's walk along every wall (the hero walks the same three areas in
# the replayed play-through, the area switches and the release log's rounds).
set(release_only
  SampleBall.RollsDownTheRampOnScreenAndDrawsTheReferenceFrame
  SampleBoss.DrawsTheMudBallTheWoundTheSinkAndTheRiseOnScreen
  SampleCameraWalk.TheEyeStaysInTheOpenAlongEveryWallOfTheThreeAreas
  SampleCutScene.PlaysTheOpeningSceneOnScreenAndDrawsItsReferenceFrames
  SampleReplay.PlaysTheRecordedKeysOnScreenAsRecordedAndDrawsTheReferenceFrames)

foreach(test IN LISTS test_e2e_TESTS)
  # A test of a table of cases is named with its case after "  #".
  string(REGEX REPLACE "  #.*$" "" name "${test}")
  list(FIND in_program_folder "${name}" in_folder)
  list(FIND window_in_run_folder "${name}" window)
  list(FIND free "${name}" alone)
  # The tests that take turns start first, those that take both locks before the rest, then those
  # of the folder, the longer turn: the other tests fill the other processors beside them, where
  # run last they would leave those idle.
  if(${in_folder} GREATER -1)
    set(locks e2e_program_folder)
    set(cost 2)
  elseif(${window} GREATER -1)
    set(locks display_input)
    set(cost 1)
  elseif(${alone} GREATER -1)
    set(locks)
  else()
    set(locks display_input e2e_program_folder)
    set(cost 3)
  endif()
  if(locks)
    set_tests_properties("${test}" PROPERTIES RESOURCE_LOCK "${locks}" COST ${cost})
  endif()
  list(FIND release_only "${name}" spared)
  if(${spared} GREATER -1)
    set_tests_properties("${test}" PROPERTIES LABELS "e2e;release_only")
  endif()
endforeach()
