#pragma once
// What the event manager calls: a class that reacts to events inherits this beside its
// other bases and registers itself for the event types and objects it wants.

class GcEvent;

class GcEventHandler {
public:
    // The result is not used.
    virtual bool HandleEvent(GcEvent* event) = 0;

protected:
    GcEventHandler() = default;
    // A copy has no registrations of its own.
    GcEventHandler(const GcEventHandler&) = default;
    GcEventHandler& operator=(const GcEventHandler&) = default;
    // Withdraws every registration still held, so the manager never calls a dead handler.
    ~GcEventHandler();
};
