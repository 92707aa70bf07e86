/*
 * Names one link function from each group of script classes, so that the linker has a reference
 * into the object files that hold them. Control runs straight down the list: the calls take no
 * arguments, hand nothing back that is used here, and share no state in this code. The registering
 * itself belongs to static initialisation, so what counts is that each call is present in the
 * program, and a class group is added by including its header and adding its call.
 */
#include "program/MfScriptClasses.h"

#include "Area/GfArea.h"
#include "Area/GfGameScript.h"
#include "Area/GfScriptTools.h"
#include "Area/GfStatusScreen.h"
#include "Area/GfTimer.h"
#include "Area/GfTweak.h"
#include "Area/Print/MfPrinter.h"
#include "Area/Save/GfSaverScript.h"
#include "Audio/Gf3DSound.h"
#include "Audio/GfMP3Player.h"
#include "Character/Bosses/GfBaseBoss.h"
#include "Character/Bosses/GfFireBoss.h"
#include "Character/Bosses/GfHydraBoss.h"
#include "Character/Bosses/GfIceBoss.h"
#include "Character/Bosses/GfMudBoss.h"
#include "Character/Bosses/GfRockBoss.h"
#include "Character/Bosses/GfWindBoss.h"
#include "Character/GfCharacterScript.h"
#include "Character/Ruk/GfRukScript.h"
#include "Directors/GfAreaDirectorScript.h"
#include "Directors/GfModelDirectorScript.h"
#include "Directors/Lighting/GfLightScript.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "Object/PhysicsGroup/GfTriggerPlane.h"
#include "ProjectilesAndTools/Projectiles/GfBossProjectile.h"
#include "ProjectilesAndTools/Projectiles/GfVectorProjectile.h"
#include "cinema/Cinema/GfCinemaEngine.h"
#include "editor/Cinema/GfCinemaEditor.h"
#include "editor/Controls/GfEditorButton.h"
#include "editor/Soundscape/GfSoundscapeEditor.h"
#include "overlay/Fonts/GfHudFont.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Hud/GfBigSprite.h"
#include "overlay/Hud/GfFilledRectangle.h"
#include "overlay/Hud/GfHudSprite.h"
#include "overlay/Hud/GfRectangle.h"
#include "overlay/Hud/GfSprite.h"
#include "script/osi/extensions/MfOSILibrary.h"

// A new script class whose object file nothing else refers to needs a call in this list. Left out,
// it still compiles and links when the file sits in a static library, but the linker passes the
// object over, its static initialiser is not in the program, and the class is unknown to scripts
// at run time. The same holds for removing a line that seems to do nothing.
void MrLinkScriptClasses()
{
    MrOSILinkLibraries();
    GrLinkScriptTools();
    GrLinkAreaScript();
    GrLinkEventManager();
    GrLinkTimer();
    GrLinkTweak();
    GrLinkSaverScript();
    GrLinkCharacterScript();
    GrLinkPrinter();
    GrLinkGameScript();
    GrLinkSoundScripts();
    GrLinkMusicScripts();
    GrLinkTriggerPlaneScript();
    GrLinkCollisionPhysicsGroupScript();
    GrLinkModelDirectorScript();
    GrLinkAreaDirectorScript();
    GrLinkLightScript();
    GrLinkRukScript();
    GrLinkMoveableObjScript();
    GrLinkVectorProjectileScript();
    GrLinkBossProjectileScript();
    GrLinkSpriteScript();
    GrLinkHudSpriteScript();
    GrLinkHudFontScript();
    GrLinkFilledRectangleScript();
    GrLinkAnimSpriteScript();
    GrLinkBigSpriteScript();
    GrLinkRectangleScripts();
    GrLinkTileFontScript();
    GrLinkTextObjectScript();
    GrLinkStatusScreenScript();
    GrLinkBaseBossScript();
    GrLinkWindBossScript();
    GrLinkFireBossScript();
    GrLinkHydraBossScript();
    GrLinkIceBossScript();
    GrLinkMudBossScript();
    GrLinkRockBossScript();
    GrLinkCinemaEngineScript();
    GrLinkEditorControlScripts();
    GrLinkCinemaEditorScript();
    GrLinkSoundscapeEditorScripts();
}
