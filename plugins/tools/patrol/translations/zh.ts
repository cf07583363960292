<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>PatrolCommands</name>
    <message>
        <source>Add to
List</source>
        <translation>添加到
列表</translation>
    </message>
    <message>
        <source>Clear
List</source>
        <translation>清空
列表</translation>
    </message>
    <message>
        <source>Via track</source>
        <translation>经由轨道</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Patrol</source>
        <translation>巡逻</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::AddToListCmd</name>
    <message>
        <source>Add to
List</source>
        <translation>添加到
列表</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::ClearListCmd</name>
    <message>
        <source>Clear
List</source>
        <translation>清空
列表</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::ViaVtrackCmd</name>
    <message>
        <source>Via track</source>
        <translation>经由轨道</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::detail::PatrolCommand</name>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
</context>
</TS>
