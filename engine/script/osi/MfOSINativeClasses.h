#pragma once
// The engine's native script classes, registered in one fixed order when the registry is
// created, so that where two classes register the same name the earlier in the list wins
// whatever the link order.

class McOSISystem;

void MrOSIRegisterNativeClasses(McOSISystem& system);

// The scheduler's clock settings and creature pause, as script class "McProcessManager".
void MrOSIRegisterProcessManagerClass(McOSISystem& system);
