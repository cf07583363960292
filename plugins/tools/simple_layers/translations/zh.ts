<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>RobotLinesLayer</name>
    <message>
        <source>Virtual Track</source>
        <translation>虚拟轨道</translation>
    </message>
    <message>
        <source>Virtual Wall</source>
        <translation>虚拟墙</translation>
    </message>
</context>
</TS>
